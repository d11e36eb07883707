/*
 * Lets a group pass on the changes of its members, and deals with groups that contain each other.
 * `IsOrContainsGroup` searches the members for a group, while `CGroupWalk` keeps a chain of the
 * groups that the thread is walking, which recursive code asks before it descends.
 */
#include "SkinEngine/model/ObjectsGroup.h"

#include "SkinEngine/model/SkinObject.h"

#include <set>

namespace Quarx::AppEngine {

using DataModel::IConstObjectsGroup;

namespace {

thread_local const CGroupWalk* innermostWalk = nullptr;

} // namespace

bool CObjectsGroup::AddObject(const char* name, Runtime::IDynamicObject* object) {
    return m_members.AddEntry(name, object, false);
}

// Called by the dictionary's added event. An object without a change event is still a member, but
// a silent one.
void CObjectsGroup::Watch(const Entry& member) {
    if (const auto* value = Runtime::QueryInterface<Core::IValueChangedEventProvider>(member.object))
        m_memberListeners[member.id] = {value->GetValueChangedEvent(), [this] { m_valueChanged.Notify(); }};
}

bool IsOrContainsGroup(const Runtime::IDynamicObject& object, const IConstObjectsGroup& group) {
    std::set<const IConstObjectsGroup*> reached;
    std::vector<const Runtime::IDynamicObject*> pending = {&object};
    while (!pending.empty()) {
        const auto* inner = Runtime::QueryInterface<IConstObjectsGroup>(pending.back());
        pending.pop_back();
        // Each group is expanded once only, so the search ends even when groups form a circle.
        if (inner && reached.insert(inner).second)
            ForEachEntry(inner->GetObjectsConst(), [&](const char*, auto& member) { pending.push_back(&member); });
    }
    return reached.contains(&group);
}

CGroupWalk::CGroupWalk(const IConstObjectsGroup& group)
    : m_group(group), m_enclosing(std::exchange(innermostWalk, this)) {
}

CGroupWalk::~CGroupWalk() {
    // Scopes must end in the reverse order of their start, as local variables do.
    innermostWalk = m_enclosing;
}

bool CGroupWalk::IsCircular() const {
    // Starts at the enclosing walk, as this one would match itself.
    for (const CGroupWalk* walk = m_enclosing; walk; walk = walk->m_enclosing) {
        if (&walk->m_group == &m_group)
            return true;
    }
    return false;
}

} // namespace Quarx::AppEngine
