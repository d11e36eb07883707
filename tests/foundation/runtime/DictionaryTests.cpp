/*
 * Follows objects through a dictionary by one text: listeners append a sign and the identifier for
 * each event, and traced objects append their name when they are destroyed. Comparing that text at
 * the end of a test checks order, ownership and missing events at once. The fixture attaches its
 * listeners before a test adds anything, so the text starts with the first entry.
 */
#include "foundation/runtime/DynamicObjectsDictionary.h"
#include "foundation/system/MemMessageLog.h"

#include <gtest/gtest.h>

namespace Quarx::AppEngine {
namespace {

using Entry = ISkinDynamicObjectsDictionary::Entry;

/// Writes "+id" and "-id" for the events and "~name" for every destroyed object.
class Dictionary : public testing::Test {
protected:
    struct CTraced : Runtime::CDynamicObject {
        CTraced(std::string& target, const char* text) : trace(target), name(text) {}
        ~CTraced() override { trace += "~" + name; }

        std::string& trace;
        std::string name;
    };

    Dictionary() {
        dictionary.GetEntryAddedEvent().AddListener(&onAdded);
        dictionary.GetEntryRemovedEvent().AddListener(&onRemoved);
    }

    // The lookup inside the listener holds for both events: an entry is findable when its addition
    // is told, and still findable when its removal is. The dictionary is used only when the
    // command runs, since this is called before that member is built.
    Core::TLambdaArgCommand<Entry&> Tracer(std::string sign) {
        return Core::TLambdaArgCommand<Entry&>([this, sign](Entry& entry) {
            EXPECT_EQ(dictionary.FindObject(entry.id), entry.object);
            trace += sign + entry.id;
        });
    }

    // Members are destroyed in reverse order, so the dictionary goes first, while the text, the
    // log and the commands it refers to still exist.
    std::string trace;
    CoreUtilities::CMemMessageLog log;
    Core::TLambdaArgCommand<Entry&> onAdded = Tracer("+");
    Core::TLambdaArgCommand<Entry&> onRemoved = Tracer("-");
    CDynamicObjectsDictionary dictionary{&log};
};

TEST_F(Dictionary, RefusesATakenIdentifierAndDeletesWhatItWasGiven) {
    EXPECT_TRUE(dictionary.AddEntry("a", new CTraced(trace, "first"), true));
    EXPECT_FALSE(dictionary.AddEntry("a", new CTraced(trace, "second"), true));
    EXPECT_STREQ(log.GetMessages().at(0).text, "'a' : this object identifier already exists, use another identifier.");
    // Identifiers are matched by case, and a null one finds nothing and removes nothing.
    for (const char* unknown : {"A", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(dictionary.FindObject(unknown), nullptr);
        dictionary.RemoveEntry(unknown);
    }
    dictionary.RemoveEntry("a");
    // The refused object dies without an event, and the removal event comes before the deletion of
    // the first object.
    EXPECT_EQ(trace, "+a~second-a~first");
}

TEST_F(Dictionary, SparesDetachedAndBorrowedObjects) {
    CTraced borrowed(trace, "borrowed");
    dictionary.AddEntry(nullptr, &borrowed, false);
    dictionary.AddEntry("a", new CTraced(trace, "owned"), true);

    // The -1 shows that a failed detach leaves the flag alone.
    int owned = -1;
    EXPECT_EQ(dictionary.DetachEntry("b", &owned), nullptr);
    EXPECT_EQ(owned, -1);
    const std::unique_ptr<Runtime::IDynamicObject> detached(dictionary.DetachEntry("a", &owned));
    EXPECT_EQ(owned, 1);
    dictionary.Clear();
    // A null identifier traces as a bare sign: "+" and "+a" for adding, "-a" for detaching, "-"
    // for clearing. No "~" appears, as the borrowed object and the detached one are still alive
    // here.
    EXPECT_EQ(trace, "++a-a-");
}

TEST_F(Dictionary, ItsIteratorsPairIdentifiersWithObjects) {
    for (const char* id : {"a", "b", "c"})
        dictionary.AddEntry(id, new CTraced(trace, id), true);
    const auto ids = dictionary.GetIdIterator();
    const auto objects = dictionary.GetIterator();
    const auto constObjects = dictionary.GetConstIterator();
    int count = 0;
    for (ids->First(), objects->First(), constObjects->First(); !ids->IsEnd();
         ids->Next(), objects->Next(), constObjects->Next(), ++count) {
        EXPECT_EQ(&objects->Get(), dictionary.FindObject(ids->GetValue()));
        EXPECT_EQ(&constObjects->GetConst(), &objects->Get());
    }
    EXPECT_EQ(count, 3);
}

} // namespace
} // namespace Quarx::AppEngine
