#pragma once

#include "SkinEngine/model/ObjectsGroup.h"
#include "datamodel/CaptureObject.h"
#include "datamodel/Collection.h"
#include "datamodel/actions/Action.h"

#include <functional>

// Finding the objects of a skin by identifier.

namespace Quarx::AppEngine {

/// What messages call an object with that interface.
template <class Interface>
inline constexpr const char* kKindWord = nullptr;

// clang-format off
template <> inline constexpr const char* kKindWord<DataModel::ICaptureParam> = "parameter";
template <> inline constexpr const char* kKindWord<DataModel::ICaptureString> = "string";
template <> inline constexpr const char* kKindWord<DataModel::ICaptureCurve> = "curve";
template <> inline constexpr const char* kKindWord<DataModel::ICaptureSurface> = "surface";
template <> inline constexpr const char* kKindWord<DataModel::ICaptureCustomProperty> = "custom property";
template <> inline constexpr const char* kKindWord<DataModel::ICollection> = "collection";
template <> inline constexpr const char* kKindWord<DataModel::IObjectsGroup> = "group";
template <> inline constexpr const char* kKindWord<DataModel::IConstCaptureParam> = "read only parameter";
template <> inline constexpr const char* kKindWord<DataModel::IConstCaptureString> = "read only string";
template <> inline constexpr const char* kKindWord<DataModel::IConstCaptureCurve> = "read only curve";
template <> inline constexpr const char* kKindWord<DataModel::IConstCaptureSurface> = "read only surface";
template <> inline constexpr const char* kKindWord<DataModel::IConstCaptureCustomProperty> = "read only custom property";
template <> inline constexpr const char* kKindWord<DataModel::IConstCollection> = "read only collection";
template <> inline constexpr const char* kKindWord<DataModel::Objects::IConstAction> = "action";
template <> inline constexpr const char* kKindWord<DataModel::Objects::IConstParamInfo> = "parameter info";
template <> inline constexpr const char* kKindWord<Core::IEventProvider> = "event";
// clang-format on

/// The two errors of a failed look-up. The log and the identifier may be null.
void ReportUnknownIdentifier(Core::IMessageLog* log, const char* id);
void ReportWrongObjectType(Core::IMessageLog* log, const char* id, const char* kindWord);

/// The object of that identifier seen through the interface, or as it is for `IDynamicObject`. Null when there is none
/// or it is of another kind, which with `report` goes to the dictionary's log.
template <class Interface>
Interface* GetSkinObject(const ISkinDynamicObjectsDictionary& objects, const char* id, bool report = true) {
    Core::IMessageLog* const log = report ? objects.GetMessageLog() : nullptr;
    Runtime::IDynamicObject* const object = objects.FindObject(id);
    if (!object) {
        ReportUnknownIdentifier(log, id);
        return nullptr;
    }
    if constexpr (std::is_same_v<Interface, Runtime::IDynamicObject>) {
        return object;
    } else {
        constexpr const char* kWord = kKindWord<std::remove_const_t<Interface>>;
        static_assert(kWord[0] != '\0', "the interface needs a row in kKindWord");
        auto* const found = Runtime::QueryInterface<Interface>(object);
        if (!found)
            ReportWrongObjectType(log, id, kWord);
        return found;
    }
}

/// Visits the entries in no particular order. The visit may change the dictionary: entries that it removes are
/// skipped, and those that it adds are not visited.
void ForEachEntry(const Runtime::IDynamicObjectsDictionary& objects,
                  const std::function<void(const char* id, Runtime::IDynamicObject& object)>& visit);

} // namespace Quarx::AppEngine
