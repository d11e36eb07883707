/*
 * Publishes the secondary objects of a registered object, such as its description, limits, length
 * or running state, under the object's id plus a suffix. `AddDerivedObjects` hands the owner to a
 * `CDeriver`, which asks for its kind through `QueryInterface` and builds wrappers whose getters
 * read the owner at every call. The model owns the wrappers, while entries and getters hold bare
 * references to the owner and its description, so the owner must outlive them. A name that the
 * filter refuses is skipped and counts as success; only a failed registration makes the result
 * false.
 */
#include "SkinEngine/model/DerivedObjects.h"

#include "SkinEngine/model/EventProvidersMux.h"
#include "datamodel/wrappers/CaptureValueWrapper.h"

#include <limits>

namespace Quarx::AppEngine {

using namespace DataModel;
using namespace DataModel::Objects;
using Core::CCharString;
using Runtime::QueryInterface;

namespace {

// Upper end of the range in a length's description; the getter does not clamp to it.
constexpr double kMaximumLength = 1e16;

struct SNumberField {
    const char* suffix;
    const char* title;
    double (IConstParamInfo::*get)() const;
    void (IParamInfo::*set)(double);
    // Marks a field that is itself an end of the owner's range, which decides the range of its
    // read-only form.
    bool isLimit;
};

constexpr SNumberField kNumberFields[] = {
    {".default", " Default", &IConstParamInfo::GetDefault, &IParamInfo::SetDefault, false},
    {".min", " Min", &IConstParamInfo::GetMin, &IParamInfo::SetMin, true},
    {".max", " Max", &IConstParamInfo::GetMax, &IParamInfo::SetMax, true},
};

// Plain functions stand here where the number fields have member pointers. `AddField` calls both
// through `std::invoke`, so one template serves the two tables.
struct STextField {
    const char* suffix;
    const char* title;
    const char* (*get)(const IConstParamInfo&);
    void (*set)(IParamInfo&, const char*);
};

constexpr STextField kTextFields[] = {
    {".unit", " Unit", [](const IConstParamInfo& info) { return info.GetUnit(); },
     [](IParamInfo& info, const char* text) { info.SetUnit(text); }},
    {".name", " Name", [](const IConstParamInfo& info) { return info.GetName(); },
     [](IParamInfo& info, const char* text) { info.SetName(text); }},
};

// Describes a number derived from a parameter. For an owner "Gain" with range 0 to 10 and default
// 5, a read-only `.max` becomes "Gain Max" with minimum, maximum and default all 10, while a
// read-only `.default` keeps the range 0 to 10 with default 5. The copy comes first because the
// later calls replace parts of it.
void Describe(CParamInfo& derived, const IConstParamInfo& owner, const SNumberField& field, bool writable) {
    const double value = (owner.*field.get)();
    derived.CopyFrom(owner);
    derived.SetName(CCharString(owner.GetName()) + field.title);
    derived.SetDefault(value);
    if (writable || field.isLimit) {
        // A writable field gets the whole range of double, so that a new limit may lie outside the
        // owner's present range.
        derived.SetMin(writable ? std::numeric_limits<double>::lowest() : value);
        derived.SetMax(writable ? std::numeric_limits<double>::max() : value);
    }
}

// The unused flag gives both overloads the same call, so that the type of the wrapper's
// description picks one in `AddField`.
void Describe(CStringInfo& derived, const IConstParamInfo& owner, const STextField& field, bool) {
    derived.SetName(CCharString(owner.GetName()) + field.title);
    derived.SetDefaultValue(field.get(owner));
}

// Makes a read-only number that calls `getter` for its value and takes `changed` as its change
// event. It refers to that event by address, so the event must live as long as the reading.
std::unique_ptr<CConstParamWrapper> MakeReading(const CParamInfo& info, std::function<double()> getter,
                                                Core::IEventProvider& changed) {
    auto reading = std::make_unique<CConstParamWrapper>(std::move(getter), OwnerEvents{&changed});
    reading->GetInfo().CopyFrom(info);
    return reading;
}

/// Derives the objects of one owner.
class CDeriver {
public:
    CDeriver(ISkinModel& model, const char* id, const ISkinModelExposure* filter)
        : m_model(model), m_id(id), m_filter(filter) {}

    /// Stops at the first name that is taken.
    bool AddInfoObjects(const Runtime::IDynamicObject& owner) {
        if (const auto* param = QueryInterface<IConstCaptureParam>(&owner))
            return AddInfo(".info", param->GetInfo());
        if (const auto* curve = QueryInterface<IConstCaptureCurve>(&owner))
            return AddPlaneInfos(curve->GetInfo());
        // The `&&` leaves `.z_info` out when an earlier name was taken.
        if (const auto* surface = QueryInterface<IConstCaptureSurface>(&owner))
            return AddPlaneInfos(surface->GetInfo()) && AddInfo(".z_info", surface->GetInfo().GetZInfo());
        // An owner of another kind, such as a string or an action, has no description to publish
        // here, which is no failure.
        return true;
    }

    /// Goes on past a name that is taken.
    bool AddValues(const Runtime::IDynamicObject& owner, IParamInfo* editableInfo) {
        // The kinds are tried in turn and the first match decides. Failures gather in
        // `m_succeeded`, so one taken name does not keep the other values from being added.
        if (const auto* param = QueryInterface<IConstCaptureParam>(&owner)) {
            for (const SNumberField& field : kNumberFields)
                AddField<ICaptureParam>(field, param->GetInfo(), editableInfo);
            for (const STextField& field : kTextFields)
                AddField<ICaptureString>(field, param->GetInfo(), editableInfo);
            AddCapturingObject(*param);
        } else if (const auto* text = QueryInterface<IConstCaptureString>(&owner)) {
            AddLength(*text);
            AddCapturingObject(*text);
        } else if (const auto* action = QueryInterface<IConstAction>(&owner)) {
            AddRunning(*action);
        }
        return m_succeeded;
    }

private:
    bool Wants(const char* suffix) const { return PassesFilter(m_filter, m_id + suffix); }

    bool AddInfo(const char* suffix, const IConstParamInfo& info) {
        if (!Wants(suffix))
            return true;
        // The entry points at the owner's own description without owning it, so what is read
        // through it is always current.
        auto entry = std::make_unique<Runtime::CDynamicObject>();
        // The interface has no operation that changes anything.
        entry->AddInterface<IConstParamInfo>(const_cast<IConstParamInfo*>(&info), false);
        return m_model.GetObjects().AddEntry(m_id + suffix, entry.release(), true);
    }

    bool AddPlaneInfos(const auto& info) {
        return AddInfo(".x_info", info.GetXInfo()) && AddInfo(".y_info", info.GetYInfo());
    }

    template <class Wrapper>
    void AddValue(const char* suffix, std::unique_ptr<Wrapper> value) {
        const CCharString name = m_id + suffix;
        // The entry only points at the value, so the model must own the value as well. If the name
        // is taken, `&&` skips that step and the value is destroyed on return. The event comes
        // last and carries both suffixes, as in `gain.min.value_changed`.
        m_succeeded &= m_model.GetObjects().AddEntry(name, MakeDynamicObject(value.get()).release(), true) &&
                       AddValueChangedEvent(m_model, name, m_model.Own(std::move(value)), m_filter);
    }

    template <class Kind, class Field>
    void AddField(const Field& field, const IConstParamInfo& info, IParamInfo* editableInfo) {
        if (!Wants(field.suffix))
            return;
        // The description is filled in before the wrapper is handed on, because `AddValue`
        // registers it at once.
        const auto add = [&](auto wrapper) {
            Describe(wrapper->GetInfo(), info, field, editableInfo != nullptr);
            AddValue(field.suffix, std::move(wrapper));
        };
        // Capturing by reference holds after this call returns: `field` lies in a static table and
        // `info` belongs to the owner.
        const auto get = [&field, &info] { return std::invoke(field.get, info); };
        // Dereferences `editableInfo` only when called, and is handed to a wrapper only when that
        // pointer is set.
        const auto set = [&field, editableInfo](auto value) { std::invoke(field.set, *editableInfo, value); };
        // All fields share the one change event of the description, so a field's event may fire
        // when a different field has changed.
        const OwnerEvents events{&info.GetChangedEvent()};
        if (editableInfo)
            add(std::make_unique<TCaptureValueWrapper<Kind>>(get, set, events));
        else
            add(std::make_unique<TConstCaptureValueWrapper<Kind>>(get, events));
    }

    void AddLength(const IConstCaptureString& text) {
        constexpr const char* kSuffix = ".length";
        if (!Wants(kSuffix))
            return;
        const CParamInfo info(kParamTypeReal, 0, kMaximumLength, 0, CCharString(text.GetInfo().GetName()) + " Length");
        const auto getLength = [&text] { return Core::SafeStrLen(text.GetValue()); };
        AddValue(kSuffix, MakeReading(info, getLength, text.GetValueChangedEvent()));
    }

    void AddCapturingObject(const Core::IConstCapture& gesture) {
        constexpr const char* kSuffix = ".capturing";
        if (!Wants(kSuffix))
            return;
        // The flag changes on capture and on release, but a reading takes a single event, so the
        // two are joined. The model owns the joined event because the reading only refers to it.
        auto& changed =
            m_model.Own(std::make_unique<CEventProvidersMux>(gesture.GetCaptureEvent(), gesture.GetReleaseEvent()));
        const auto isCaptured = [&gesture] { return gesture.IsCaptured(); };
        AddValue(kSuffix, MakeReading(DescribeFlag(" Capturing"), isCaptured, changed));
    }

    void AddRunning(const IConstAction& action) {
        constexpr const char* kSuffix = ".running";
        if (!Wants(kSuffix))
            return;
        const auto isRunning = [&action] { return action.IsRunning(); };
        AddValue(kSuffix, MakeReading(DescribeFlag(" Running"), isRunning, action.GetRunningChangedEvent()));
    }

    // The title comes from the id and not from the owner's name: `gain` gives "gain Capturing".
    // The value reads as 0 or 1.
    CParamInfo DescribeFlag(const char* title) const { return CParamInfo(kParamTypeBoolean, 0, 1, 0, m_id + title); }

    ISkinModel& m_model;
    CCharString m_id;
    const ISkinModelExposure* m_filter;
    bool m_succeeded = true;
};

} // namespace

bool AddDerivedObjects(ISkinModel& model, const char* id, const Runtime::IDynamicObject& owner,
                       IParamInfo* editableInfo, const ISkinModelExposure* filter) {
    CDeriver deriver(model, id, filter);
    // A taken name among the descriptions ends the work here, before any value or event is added.
    if (!deriver.AddInfoObjects(owner))
        return false;
    bool added = deriver.AddValues(owner, editableInfo);
    // The owner's own event is still registered when some derived value could not be added.
    if (const auto* value = QueryInterface<Core::IValueChangedEventProvider>(&owner))
        added &= AddValueChangedEvent(model, id, *value, filter);
    return added;
}

bool AddValueChangedEvent(ISkinModel& model, const char* id, const Core::IValueChangedEventProvider& object,
                          const ISkinModelExposure* filter) {
    const CCharString name = CCharString(id) + ".value_changed";
    return !PassesFilter(filter, name) || model.AddEventProvider(name, &object.GetValueChangedEvent(), filter, false);
}

} // namespace Quarx::AppEngine
