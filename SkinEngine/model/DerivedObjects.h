#pragma once

#include "SkinEngine/model/SkinModel.h"

// What the model publishes of an object that it registers. `gain` brings, where the filter accepts the full name:
//
//     every value and group   gain.value_changed (each derived value has one too)
//     parameter               gain.info, .default, .min, .max, .unit, .name, .capturing
//     string                  gain.length, .capturing
//     curve, surface          gain.x_info, .y_info, .z_info
//     action                  gain.running
//
// Derived values are read live from their owner, but their own descriptions stay as they were made.

namespace Quarx::AppEngine {

template <class... Interfaces>
struct TInterfaceList {
    template <class T>
    static constexpr unsigned int kCountOf = (0U + ... + (std::is_base_of_v<Interfaces, T> ? 1U : 0U));

    template <class T>
    static void OfferThoseOf(T* object, Runtime::CDynamicObject& entry) {
        (Offer<Interfaces>(object, entry), ...);
    }

private:
    template <class Interface, class T>
    static void Offer([[maybe_unused]] T* object, [[maybe_unused]] Runtime::CDynamicObject& entry) {
        if constexpr (std::is_base_of_v<Interface, T>)
            entry.AddInterface<Interface>(object, false);
    }
};

using ModelInterfaces =
    TInterfaceList<Core::IValueChangedEventProvider, DataModel::IConstCaptureParam, DataModel::ICaptureParam,
                   DataModel::IConstCaptureString, DataModel::ICaptureString, DataModel::IConstCaptureCurve,
                   DataModel::ICaptureCurve, DataModel::IConstCaptureSurface, DataModel::ICaptureSurface,
                   DataModel::IConstCaptureCustomProperty, DataModel::ICaptureCustomProperty,
                   DataModel::Objects::IConstAction, DataModel::IConstCollection, DataModel::ICollection,
                   DataModel::IConstObjectsGroup, DataModel::IObjectsGroup, Core::IRefreshTime>;

/// An entry that offers, without owning the object, those of the model's interfaces that `T` has.
template <class T>
std::unique_ptr<Runtime::CDynamicObject> MakeDynamicObject(T* object) {
    auto entry = std::make_unique<Runtime::CDynamicObject>(ModelInterfaces::kCountOf<T>);
    ModelInterfaces::OfferThoseOf(object, *entry);
    return entry;
}

/// Registers everything in the table above; false when a name is taken. With `editableInfo`, a parameter's own
/// description, its fields are published writable.
bool AddDerivedObjects(ISkinModel& model, const char* id, const Runtime::IDynamicObject& owner,
                       DataModel::Objects::IParamInfo* editableInfo, const ISkinModelExposure* filter);

/// Registers the object's event as `<id>.value_changed`, if the filter accepts that name.
bool AddValueChangedEvent(ISkinModel& model, const char* id, const Core::IValueChangedEventProvider& object,
                          const ISkinModelExposure* filter);

} // namespace Quarx::AppEngine
