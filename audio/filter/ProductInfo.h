/*
 * Holds the texts that identify a product, and for a filter a category number, behind read-only
 * interfaces. The setters share one template that compares, stores and then notifies, so a
 * listener that reads the field back gets the new value. Copies read their source through the
 * interface, so another implementation can serve as the source. They leave the event provider out,
 * so listeners stay with the object they were registered on.
 */
#pragma once

#include "foundation/core/ObjectInfo.h"

namespace Quarx::DataModel::Objects {

/// The identity of a product. No text is ever null.
class IConstProductInfo : public virtual IConstObjectInfo {
public:
    ~IConstProductInfo() override = default;

    virtual const char* GetManufacturer() const = 0;
    /// The name, when the product has no short one.
    virtual const char* GetShortName() const = 0;
    virtual const char* GetVersion() const = 0;
    virtual const char* GetCopyright() const = 0;
};

/// The setters notify only on a change.
class CProductInfo : public virtual IConstProductInfo {
public:
    CProductInfo() = default;
    CProductInfo(const char* manufacturer, const char* name, const char* version, const char* copyright,
                 const char* description, const char* shortName = nullptr);
    // The event provider of the new object is fresh, so the notifications that the setters send
    // here have no listeners yet.
    CProductInfo(const IConstProductInfo& source) { CopyTexts(source); }
    CProductInfo(const CProductInfo& source) : CProductInfo(static_cast<const IConstProductInfo&>(source)) {}
    CProductInfo& operator=(const CProductInfo& source);

    const char* GetManufacturer() const override { return m_manufacturer; }
    const char* GetName() const override { return m_name; }
    // An empty field means that there is no short name, so the answer then follows later calls of
    // SetName. Both branches are members of the same type, so the pointer comes from a member and
    // not from a temporary copy.
    const char* GetShortName() const override { return m_shortName.IsEmpty() ? m_name : m_shortName; }
    const char* GetVersion() const override { return m_version; }
    const char* GetCopyright() const override { return m_copyright; }
    const char* GetDescription() const override { return m_description; }
    Core::IEventProvider& GetChangeEventProvider() const override { return m_changed; }

    void SetManufacturer(const char* text) { SetField(m_manufacturer, text); }
    void SetName(const char* text) { SetField(m_name, text); }
    void SetShortName(const char* text) { SetField(m_shortName, text); }
    void SetVersion(const char* text) { SetField(m_version, text); }
    void SetCopyright(const char* text) { SetField(m_copyright, text); }
    void SetDescription(const char* text) { SetField(m_description, text); }

protected:
    template <class Field, class Value>
    void SetField(Field& field, Value value) {
        // Setting an equal value leaves the field and the listeners alone. As the field is stored
        // before the notification, a listener may set the same value again without starting
        // another round.
        if (field == value)
            return;
        field = value;
        NotifyChange();
    }

    void CopyTexts(const IConstProductInfo& source);
    void NotifyChange() { m_changed.Notify(); }

private:
    Core::CCharString m_manufacturer;
    Core::CCharString m_name;
    Core::CCharString m_shortName;
    Core::CCharString m_version;
    Core::CCharString m_copyright;
    Core::CCharString m_description;
    // Mutable because GetChangeEventProvider is const but hands out a non-const reference.
    mutable Core::CEventProvider m_changed;
};

} // namespace Quarx::DataModel::Objects

namespace Quarx::Audio::DSP {

class IConstFilterProductInfo : public virtual DataModel::Objects::IConstProductInfo {
public:
    ~IConstFilterProductInfo() override = default;

    /// A code of the product's own choosing.
    virtual int GetCategory() const = 0;
};

class CFilterProductInfo : public DataModel::Objects::CProductInfo, public virtual IConstFilterProductInfo {
public:
    CFilterProductInfo() = default;
    CFilterProductInfo(const char* manufacturer, const char* name, const char* version, const char* copyright,
                       const char* description, int category, const char* shortName = nullptr)
        : CProductInfo(manufacturer, name, version, copyright, description, shortName), m_category(category) {}
    CFilterProductInfo(const IConstFilterProductInfo& source) { CopyFrom(source); }
    // Starts from the default constructor, not from the base's copy constructor, and then takes
    // texts and category in one call.
    CFilterProductInfo(const CFilterProductInfo& source) : CFilterProductInfo() { CopyFrom(source); }
    CFilterProductInfo& operator=(const IConstFilterProductInfo& source);
    CFilterProductInfo& operator=(const CFilterProductInfo& source);

    int GetCategory() const override { return m_category; }
    // The same template serves the number, so an unchanged category notifies nobody.
    void SetCategory(int category) { SetField(m_category, category); }

    /// Notifies for each field that differs, and once more at the end.
    void CopyFrom(const IConstFilterProductInfo& source);

private:
    int m_category = 0;
};

} // namespace Quarx::Audio::DSP
