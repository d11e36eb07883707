// GROUP, which gathers other objects into one.

#include "SkinEngine/model/elements/ModelElement.h"

namespace Quarx::AppEngine {

using Core::CCharString;
using Runtime::IDynamicObject;

namespace {

using Attributes = CSkinModelFactory::Attributes;

/// A name that the group has already is dropped silently: existing model files rely on that.
void QueueMember(CSkinModelFactory& factory, CObjectsGroup& group, const CCharString& id, const CCharString& name) {
    // The check waits until the member object is at hand, since an identifier alone does not tell
    // what it contains. If A already holds B, entering A into B is refused. The strings are
    // captured by value because the lists in CreateGroup are gone once it returns, while the group
    // is captured by reference and must outlive the connection.
    const auto enter = [&group, id, name, report = factory.Report()](IDynamicObject& member) {
        if (IsOrContainsGroup(member, group))
            return report.Error(id + ": a group cannot contain itself.");
        group.AddObject(name, &member);
        return true;
    };
    // Two members may share a name, and then only the first was entered. The comparison keeps the
    // second one's leaving from removing the first one's entry.
    const auto leave = [&group, name](IDynamicObject& member) {
        if (group.GetObjects().FindObject(name) == &member)
            group.GetObjects().RemoveEntry(name);
    };
    factory.QueueConnect<IDynamicObject>(id, enter, leave);
}

bool CreateGroup(CSkinModelFactory& factory, const Attributes& attributes, const char* id) {
    auto* group = new CObjectsGroup;
    factory.ReadNameAndComment(group->GetInfo(), attributes);

    bool created = true;
    const auto members = SplitIdList(attributes.GetValue("object_ids"));
    const auto aliases = SplitIdList(attributes.GetValue("object_aliases"));
    for (size_t index = 0; index < members.size(); ++index) {
        // Aliases match members by position, and the list may be shorter. For members "p;q;r;s"
        // and aliases "a;;c", p enters as a and r as c. The empty alias of q is an error, yet q is
        // still queued under its own identifier, and s uses its own without an error.
        const bool hasAlias = index < aliases.size() && !aliases[index].IsEmpty();
        if (index < aliases.size() && !hasAlias)
            created = factory.Report().Error("Cannot create group with empty alias.");
        QueueMember(factory, *group, members[index], hasAlias ? aliases[index] : members[index]);
    }

    factory.GetModel().AddGroup(id, group, &factory.GetReferencedNames(), true);
    factory.ReadPersistentExposed(id, attributes);
    return created;
}

bool PreParseGroup(CSkinModelFactory& factory, const Attributes& attributes) {
    // The members are noted even if nothing turns out to refer to the group, as that is known only
    // after the whole pass.
    factory.CollectReferencedIdList(attributes, "object_ids");
    return factory.CollectKeptId(attributes);
}

// A named array, because a string literal cannot be a template argument.
constexpr char kGroup[] = "group";

constexpr SModelElement kElements[] = {
    {"GROUP", PreParseGroup, CreateIfReferenced<kGroup, CreateGroup>},
};

} // namespace

ModelElements GetGroupElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
