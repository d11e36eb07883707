/*
 * Exercises the stores that parsing a skin fills: names replaced in attribute values, definitions,
 * and recorded templates. The replacement tests call free functions directly, while the store
 * tests feed a parser by hand, write its contents to an XML data object and read them back. The
 * template tests start from one template that the fixture records, and replay it into a parser
 * whose stream shows the elements as text.
 */
#include "SkinEngine/parser/DelimitedNames.h"
#include "foundation/serialization/XmlDataObject.h"
#include "tests/SkinEngine/parser/RecordingParser.h"

#include <gtest/gtest.h>

namespace Quarx::AppEngine {
namespace {

using Containers::CNamedAttributes;
using Serialization::CXmlDataObject;

TEST(DelimitedNames, AreReplacedInOnePass) {
    const CNamedAttributes names{{"a", "1"}, {"b", "$a$"}, {"empty", ""}};
    // Inserted values are not scanned again: `$b$` becomes `$a$` and stays that. One delimiter may
    // close a name and open the next, so `$a$b$` gives `1` for `$a$` and then `$a$` for `$b$`. An
    // unknown name stays, yet its closing delimiter can open a known one, as in `$no$a$`.
    const std::pair<const char*, const char*> cases[] = {
        {"a", "a"},     {"$a", "$a"},      {"$$", "$$"},           {"$A$", "$A$"},     {"x$a$y", "x1y"},
        {"$b$", "$a$"}, {"$a$b$", "1$a$"}, {"$a$, $a$$", "1, 1$"}, {"$no$a$", "$no1"}, {"$empty$", ""}};
    for (const auto& [original, expected] : cases) {
        Core::CCharString text = original;
        const bool replaced = Containers::ReplaceDelimitedNames(names, text) == Containers::EReplacement::kReplaced;
        EXPECT_EQ(replaced, std::string_view(original) != expected) << original;
        EXPECT_STREQ(text, expected);
    }
}

TEST(DelimitedNames, LeaveATextThatWouldGrowTooLongAsItWas) {
    using enum Containers::EReplacement;
    const CNamedAttributes names{{"a", "12"}};
    Core::CCharString text = "$a$$a$x";
    EXPECT_EQ(Containers::ReplaceDelimitedNames(names, text, '$', 4), kTooLong);
    EXPECT_STREQ(text, "$a$$a$x");
    EXPECT_EQ(Containers::ReplaceDelimitedNames(names, text, '$', 5), kReplaced);
    EXPECT_STREQ(text, "1212x");

    // The values of one element share the bound.
    CNamedAttributes attributes{{"x", "$a$"}, {"y", "$a$"}, {"z", "abc"}};
    // The replaced values add up to 2 + 2 + 3 = 7, where `z` counts although it holds no name.
    // With a bound of 6 not even `x` is changed.
    EXPECT_EQ(Containers::ReplaceDelimitedNamesInAttributes(names, attributes, '$', 6), kTooLong);
    EXPECT_STREQ(attributes.GetValue("x"), "$a$");
    EXPECT_EQ(Containers::ReplaceDelimitedNamesInAttributes(names, attributes, '$', 7), kReplaced);
    EXPECT_STREQ(attributes.GetValue("y"), "12");
}

TEST(DefineStore, ReadingAddsOnlySoundDefinitionsAndKeepsThePresentOnes) {
    CDefineParser source(nullptr);
    source.Define("X", CNamedAttributes{{"base_type", "A"}, {"size", "3"}});
    source.Define("Y", CNamedAttributes{{"base_type", "B"}});
    CXmlDataObject document("Test");
    ASSERT_TRUE(source.SerializeTo(document));

    CDefineParser store(nullptr);
    store.Define("Y", CNamedAttributes{{"base_type", "C"}});
    EXPECT_TRUE(store.DeSerializeFrom(document));
    CNamedAttributes attributes;
    EXPECT_STREQ(store.ExpandElement("X", attributes), "A");
    EXPECT_STREQ(attributes.GetValue("size"), "3");
    EXPECT_STREQ(store.GetBaseType("Y"), "C");

    for (const auto& [piece, damage] :
         {std::pair{"\"A\"", "\"X\""}, {"base_type", "other"}, {"itemsCount=\"2\"", "itemsCount=\"3\""}}) {
        Core::CCharString text = document.ToText();
        ASSERT_GT(text.Replace(piece, damage), 0);
        CXmlDataObject damaged("Test");
        damaged.Parse(text);
        // Reading keeps definitions that are present, so without this an X from an earlier round
        // would answer below.
        store.Clear();
        EXPECT_FALSE(store.DeSerializeFrom(damaged)) << damage;
        // All three reads fail, but a wrong count still leaves the sound X in the store, while a
        // base type that is missing or names X itself keeps it out.
        EXPECT_EQ(store.GetBaseType("X") != nullptr, std::string_view(piece).starts_with("itemsCount"));
    }
}

class TemplateStore : public testing::Test {
protected:
    TemplateStore() {
        recorder.StartTemplate(CNamedAttributes{{"id", "T"}, {"p", "default"}});
        recorder.RecordStartElement("A", CNamedAttributes{{"v", "$p$ $id$"}});
        recorder.RecordStartElement("B", CNamedAttributes());
        recorder.RecordEndElement("B");
        recorder.RecordEndElement("A");
        recorder.EndTemplate();
    }

    CTemplateParser recorder{"TEMPLATE", "B", nullptr};
};

TEST_F(TemplateStore, APlaceholderPausesTheReplayButIsReadBackAsAnElement) {
    CRecordingParser target;
    IParsedTemplate& original = *recorder.GetTemplatesMap().FindTemplate("T");
    auto instance = original.Instantiate(CNamedAttributes{{"p", "given"}}, &target.parser);
    EXPECT_FALSE(instance->Continue());
    EXPECT_EQ(target.TakeStream(), "A(v=given $id$)[");
    EXPECT_TRUE(instance->Continue());
    // The count follows the life of the instance, not its progress: it is still 1 after the replay
    // has ended.
    EXPECT_EQ(original.GetInstanceCount(), 1);
    instance.reset();
    EXPECT_EQ(original.GetInstanceCount(), 0);

    CXmlDataObject document("Test");
    ASSERT_TRUE(recorder.GetTemplatesMap().SerializeTo(document));
    recorder.Clear();
    ASSERT_TRUE(recorder.GetTemplatesMap().DeSerializeFrom(document));
    EXPECT_TRUE(
        recorder.GetTemplatesMap().DetachTemplate("T")->Instantiate(CNamedAttributes(), &target.parser)->Continue());
    // The leading `]` closes the A of the first instance, whose second Continue came after the
    // stream was last taken. B was the pause before; read back it is an ordinary element, so one
    // Continue runs to the end.
    EXPECT_EQ(target.TakeStream(), "]A(v=default $id$)[B[]]");
}

TEST_F(TemplateStore, FailuresAreAnsweredAlsoWithoutALog) {
    EXPECT_FALSE(recorder.StartTemplate(CNamedAttributes()));
    EXPECT_FALSE(recorder.StartTemplate(CNamedAttributes{{"id", "T"}}));

    struct CRefusingChildren : CXmlDataObject {
        using CXmlDataObject::CXmlDataObject;
        bool WriteObject(const char* name, const Serialization::ISerialize&) override {
            return name != std::string_view("child0");
        }
    } stream("Test");
    EXPECT_FALSE(dynamic_cast<CTemplateNode&>(*recorder.GetTemplatesMap().FindTemplate("T")).SerializeTo(stream));
}

} // namespace
} // namespace Quarx::AppEngine
