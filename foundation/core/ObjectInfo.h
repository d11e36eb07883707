#pragma once

#include "foundation/core/CharString.h"
#include "foundation/core/EventProvider.h"

namespace Quarx::DataModel {

/// The name and description of something. Neither text is ever null.
class IConstObjectInfo {
public:
    virtual ~IConstObjectInfo() = default;
    virtual const char* GetName() const = 0;
    virtual const char* GetDescription() const = 0;
    virtual Core::IEventProvider& GetChangeEventProvider() const = 0;

    /// The same two, as the descriptions of values call them.
    const char* GetComment() const { return GetDescription(); }
    Core::IEventProvider& GetChangedEvent() const { return GetChangeEventProvider(); }
};

/// Every setter notifies once, whether or not anything changed.
class IObjectInfo : public virtual IConstObjectInfo {
public:
    virtual void SetName(const char* name) = 0;
    virtual void SetDescription(const char* description) = 0;
    virtual void CopyFrom(const IConstObjectInfo& other) = 0;
    virtual bool IsEqual(const IConstObjectInfo& other) const = 0;

    void SetComment(const char* comment) { SetDescription(comment); }
};

/// The base of all descriptive records. A copy has the texts but not the listeners.
class CObjectInfo : public virtual IObjectInfo {
public:
    explicit CObjectInfo(const char* name, const char* description = nullptr);
    CObjectInfo() = default;
    CObjectInfo(const CObjectInfo&) = default;

    /// Both notify, like `CopyFrom`.
    CObjectInfo& operator=(const CObjectInfo& other);
    CObjectInfo& operator=(const IConstObjectInfo& other);

    const char* GetName() const override { return m_name; }
    const char* GetDescription() const override { return m_description; }
    Core::IEventProvider& GetChangeEventProvider() const override { return m_changed; }

    void SetName(const char* name) override;
    void SetDescription(const char* description) override;
    void CopyFrom(const IConstObjectInfo& other) override;
    bool IsEqual(const IConstObjectInfo& other) const override;

protected:
    /// For derived records, which copy their own fields too and then notify once.
    void CopySilently(const IConstObjectInfo& other);
    void NotifyChange() { m_changed.Notify(); }

private:
    mutable Core::CEventProvider m_changed;
    Core::CCharString m_name;
    Core::CCharString m_description;
};

} // namespace Quarx::DataModel
