#pragma once

#include "foundation/core/Connection.h"
#include "foundation/core/Interfaces.h"
#include "foundation/core/ObjectInfo.h"
#include "foundation/core/TextMap.h"
#include "foundation/runtime/DynamicObjectsDictionary.h"

namespace Quarx::DataModel {

/// Model objects gathered under names of the group's own. Its value is the values of all its members.
class IConstObjectsGroup : public virtual Core::IDisconnect, public virtual Core::IValueChangedEventProvider {
public:
    virtual IObjectInfo& GetInfo() = 0;
    virtual const IConstObjectInfo& GetInfoConst() const = 0;
    virtual const AppEngine::ISkinDynamicObjectsDictionary& GetObjectsConst() const = 0;
};

class IObjectsGroup : public virtual IConstObjectsGroup {
public:
    /// Borrows the object until it is removed or the group is disconnected. False when the name is taken.
    virtual bool AddObject(const char* name, Runtime::IDynamicObject* object) = 0;
    virtual AppEngine::ISkinDynamicObjectsDictionary& GetObjects() = 0;
};

} // namespace Quarx::DataModel

QUARX_TYPE_INFO(Quarx::DataModel::IConstObjectsGroup, "IConstObjectsGroup", "{0779F8E6-34E0-4DA5-9307-ECC37BE0FA8A}");
QUARX_TYPE_INFO(Quarx::DataModel::IObjectsGroup, "IObjectsGroup", "{12663D68-42B5-49C5-B0FD-980E2E9CC844}");

namespace Quarx::AppEngine {

/// Fires its value-changed event once for every notification of a member.
class CObjectsGroup : public virtual DataModel::IObjectsGroup {
public:
    DataModel::IObjectInfo& GetInfo() override { return m_info; }
    const DataModel::IConstObjectInfo& GetInfoConst() const override { return m_info; }
    Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChanged; }

    bool AddObject(const char* name, Runtime::IDynamicObject* object) override;
    ISkinDynamicObjectsDictionary& GetObjects() override { return m_members; }
    const ISkinDynamicObjectsDictionary& GetObjectsConst() const override { return m_members; }

    /// Removes every member.
    void Disconnect() override { m_members.Clear(); }

private:
    using Entry = ISkinDynamicObjectsDictionary::Entry;

    void Watch(const Entry& member);

    DataModel::CObjectInfo m_info;
    CDynamicObjectsDictionary m_members;
    mutable Core::CEventProvider m_valueChanged;
    CoreUtilities::TTextMap<Core::CConnection> m_memberListeners;
    Core::CConnection m_onAdded{m_members.GetEntryAddedEvent(), [this](Entry& member) { Watch(member); }};
    Core::CConnection m_onRemoved{m_members.GetEntryRemovedEvent(),
                                  [this](Entry& member) { m_memberListeners.erase(member.id); }};
};

/// Whether the object is that group, or a group that holds it at any depth.
bool IsOrContainsGroup(const Runtime::IDynamicObject& object, const DataModel::IConstObjectsGroup& group);

/// Marks a group as being walked by this thread for a scope, so that a walk ends at a group that contains itself.
class CGroupWalk {
public:
    explicit CGroupWalk(const DataModel::IConstObjectsGroup& group);
    CGroupWalk(const CGroupWalk&) = delete;
    CGroupWalk& operator=(const CGroupWalk&) = delete;
    ~CGroupWalk();

    /// Whether an enclosing scope is walking the same group.
    bool IsCircular() const;

private:
    const DataModel::IConstObjectsGroup& m_group;
    const CGroupWalk* m_enclosing;
};

} // namespace Quarx::AppEngine
