/*
 * Stores the bypass, the parameters and the object inputs of a plug-in, and restores them in two
 * steps. Read collects the new values in this object, and Apply hands them to the inputs once
 * everything has been read. HasChanged tells a difference snapshot from a full document: an object
 * that a full document does not reach gets its default, while one that a snapshot leaves out keeps
 * its present value. A null in the lists of objects means unchanged, and AdoptValues skips it.
 */
#include "plugin/state/StoredInputs.h"

#include "foundation/serialization/RuntimeDeSerializer.h"
#include "foundation/serialization/TypeSerializer.h"
#include "math/Function.h"
#include "plugin/state/Documents.h"

#include <cmath>

namespace Quarx::Audio::Plugin {
namespace {

using DataModel::Objects::IConstCustomPropertyInfo;
using DataModel::Objects::IDynamicPropertyValue;
using Serialization::IReadDataStream;
using Serialization::IWriteDataStream;
using Callback = CCustomPropertyValuePostCreateCallback;

// The name of the nested list, and the prefix from which the names of its count and items are
// made.
struct SListNames {
    const char* list;
    const char* prefix;
};

constexpr SListNames kParams = {"inputParams", "param"};
constexpr SListNames kStrings = {"inputStrings", "string"};
constexpr SListNames kCurves = {"inputCurves", "curve"};
constexpr SListNames kSurfaces = {"inputSurfaces", "surface"};
constexpr SListNames kCustomProperties = {"inputCustomProperties", "property"};

// The two overloads let WriteObjects handle texts and objects alike; the type of the value that a
// factory creates selects one.
bool WriteValue(IWriteDataStream& list, const char* name, const char* text) {
    return list.WriteString(name, text);
}

bool WriteValue(IWriteDataStream& list, const char* name, const Serialization::ITypeSerializable* object) {
    return list.WriteObject(name, Serialization::CTypeSerializer(object));
}

/// From a difference snapshot, a value that it leaves out stays null: it did not change.
bool ReadValue(const IReadDataStream& list, const char* name, std::unique_ptr<char[]>& value, std::nullptr_t,
               const auto&) {
    Core::CCharString text;
    const bool read = list.ReadText(name, text);
    if (read || !list.HasChanged())
        value.reset(text.Duplicate());
    // ReadList decides what a false means: it fails a full document and passes over the item in a
    // difference snapshot.
    return read;
}

/// A difference snapshot holds only the changed parts of an object, which are read over a copy of the present one.
template <class Object>
bool ReadValue(const IReadDataStream& list, const char* name, std::unique_ptr<Object>& value,
               std::type_identity_t<Core::TIArgCommand<Object*>>* observer, const auto& factory) {
    // The deserializer gets the address of this plain pointer, so ownership can pass to the smart
    // pointer only after the read.
    Object* object = list.HasChanged() ? factory.CreateValue().release() : nullptr;
    const bool read = list.ReadObject(name, Serialization::TRuntimeDeSerializer<Object>(&object, observer));
    value.reset(object);
    // Drops the copy of the present object, so that the item counts as unchanged and is not
    // adopted.
    if (!read && list.HasChanged())
        value.reset();
    // A read that succeeds but yields no object counts as failed.
    return read && value;
}

bool WriteObjects(IWriteDataStream& stream, SListNames names, const auto& factories) {
    const auto writeItem = [&](IWriteDataStream& list, const char* name, int index) {
        // The created value is a temporary that lives until the whole expression ends, so the
        // plain pointer stays valid while it is written.
        return WriteValue(list, name, factories[index].CreateValue().get());
    };
    // A plug-in without inputs of this kind writes no list at all; ReadObjects accepts that.
    return factories.GetCount() == 0 || WriteList(stream, names.list, names.prefix, factories.GetCount(), writeItem);
}

/// Leaves a value for each factory. `getObserver(info)` answers what sets up a new value of that description, or null.
bool ReadObjects(const IReadDataStream& stream, SListNames names, const auto& factories, auto& values,
                 auto getObserver) {
    values.resize(factories.GetCount());
    const auto readItem = [&](const IReadDataStream& list, const char* name, int index) {
        return ReadValue(list, name, values[index], getObserver(factories[index].GetInfo()), factories[index]);
    };
    // Asks only whether the list is there. A missing one is no error and leads to the defaults
    // below, but the result of ReadList alone would not tell it from a damaged one.
    const bool isPresent = stream.ReadNested(names.list, [](const IReadDataStream&) { return true; });
    if (isPresent && !ReadList(stream, names.list, names.prefix, factories.GetCount(), readItem))
        return false;
    // What a difference snapshot leaves out did not change, and is not adopted.
    if (stream.HasChanged())
        return true;

    // With three factories and two stored values, the slot at index 2 is still null here and gets
    // the default from its description.
    for (int index = 0; index < factories.GetCount(); ++index) {
        if (values[index])
            continue;
        const auto& info = factories[index].GetInfo();
        values[index] = Core::CopyValue(DataModel::DefaultValueOf(info));
        // No deserializer made this default, so the observer has to be run by hand; calling
        // getObserver also connects it to this description. For the kinds without an observer the
        // result is a plain nullptr, and the condition at compile time removes a call that could
        // not compile.
        if constexpr (!std::is_null_pointer_v<decltype(getObserver(info))>)
            getObserver(info)->Execute(values[index].get());
    }
    return true;
}

void AdoptValues(auto& factories, auto& values) {
    for (int index = 0; index < factories.GetCount(); ++index) {
        if (values[index])
            factories[index].AdoptValue(std::move(values[index]));
    }
}

} // namespace

bool CStoredInputs::Write(CPluginInputs& inputs, IWriteDataStream& stream) {
    const IInputParams& params = inputs.GetParams();
    // Item 0 of the list is the parameter at kFirstFilterParam. Those before it are not part of
    // the list, and the bypass is an item of its own.
    const auto writeParam = [&](IWriteDataStream& list, const char* name, int index) {
        return list.WriteDouble(name, params[kFirstFilterParam + index].GetValue());
    };
    bool written = stream.WriteBool(kBypassItem, inputs.IsBypassed());
    // Unlike &&, this still writes the remaining items after one has failed, while the result
    // stays false.
    written &= WriteList(stream, kParams.list, kParams.prefix, params.GetCount() - kFirstFilterParam, writeParam);
    written &= WriteObjects(stream, kStrings, inputs.GetStrings());
    written &= WriteObjects(stream, kCurves, inputs.GetCurves());
    written &= WriteObjects(stream, kSurfaces, inputs.GetSurfaces());
    written &= WriteObjects(stream, kCustomProperties, inputs.GetCustomProperties());
    return written;
}

bool CStoredInputs::Read(const IReadDataStream& stream, Callback& callback) {
    // Without the item m_bypass is left alone, and Apply sets the bypass only if it holds a value.
    if (bool bypass = false; stream.ReadBool(kBypassItem, bypass))
        m_bypass = bypass;

    const auto noObserver = [](const auto&) { return nullptr; };
    // One callback serves all custom properties, so it must be connected to the description of
    // each value just before that value is read.
    const auto connectCallback = [&](const IConstCustomPropertyInfo& info) {
        callback.Connect(&info);
        return &callback;
    };
    // The first failure ends the chain. Nothing has reached the inputs by then, so the caller can
    // simply drop this object.
    return ReadParams(stream) && ReadObjects(stream, kStrings, m_inputs.GetStrings(), m_strings, noObserver) &&
           ReadObjects(stream, kCurves, m_inputs.GetCurves(), m_curves, noObserver) &&
           ReadObjects(stream, kSurfaces, m_inputs.GetSurfaces(), m_surfaces, noObserver) &&
           ReadObjects(stream, kCustomProperties, m_inputs.GetCustomProperties(), m_customProperties, connectCallback);
}

bool CStoredInputs::ReadParams(const IReadDataStream& stream) {
    const int count = m_inputs.GetParamInfos().GetCount() - kFirstFilterParam;
    // A difference snapshot holds only the values that changed.
    if (stream.HasChanged()) {
        // Apply hands over the whole list, so it starts as a copy of the present values: if one of
        // four parameters changed, the other three go back as they were.
        m_params.Resize(count);
        for (int index = 0; index < count; ++index)
            m_params.SetValue(index, m_inputs.GetParams()[kFirstFilterParam + index].GetValue());
    }
    const auto readParam = [&](const auto& list, const char* name, int index) {
        double value = 0;
        // A missing or infinite value, or NaN, fails a full document. In a difference snapshot the
        // present value filled in above remains.
        if (!list.ReadDouble(name, value) || !std::isfinite(value))
            return false;
        // For a full document the list grows item by item: three stored values out of five leave
        // three entries, not five with invented ones. In a difference snapshot it already has its
        // full size and keeps it.
        m_params.Resize(std::max(m_params.GetCount(), index + 1));
        m_params.SetValue(index, value);
        return true;
    };
    // When no parameter changed, a difference snapshot may lack the list altogether, which is no
    // failure.
    return ReadList(stream, kParams.list, kParams.prefix, count, readParam) || stream.HasChanged();
}

// Belongs after a successful Read. The objects are moved out, so a second call would set the
// bypass and the parameters again but adopt no objects.
void CStoredInputs::Apply() {
    if (m_bypass)
        m_inputs.SetBypassed(*m_bypass);
    m_inputs.SetFilterParams(m_params);
    AdoptValues(m_inputs.GetStrings(), m_strings);
    AdoptValues(m_inputs.GetCurves(), m_curves);
    AdoptValues(m_inputs.GetSurfaces(), m_surfaces);
    AdoptValues(m_inputs.GetCustomProperties(), m_customProperties);
}

} // namespace Quarx::Audio::Plugin
