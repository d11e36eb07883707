#pragma once

#include "audio/connections/MIDICCSettingLists.h"
#include "foundation/serialization/ListFormat.h"
#include "foundation/serialization/XmlDataObject.h"

#include <algorithm>

// What the core's stored documents have in common. The names are in users' files and must not change.

namespace Quarx::Audio::Plugin {

inline constexpr const char* kPresetRoot = "Preset";
inline constexpr const char* kGlobalSettingsRoot = "GlobalSettings";
inline constexpr const char* kGlobalDataRoot = "Global";
inline constexpr const char* kPreferencesRoot = "Preferences";

inline constexpr const char* kVersionItem = "version";
inline constexpr const char* kBypassItem = "bypass";
inline constexpr const char* kModelItem = "model";
inline constexpr const char* kPresetNameItem = "progName";
inline constexpr const char* kInputCCSettingsItem = "inputCCSettings";
inline constexpr const char* kOutputCCSettingsItem = "outputCCSettings";

bool HasRoot(const Serialization::CXmlDataObject& document, const char* name);

/// False for a document without a version, and for one that a later release wrote in a form that this one cannot know.
bool HasVersionUpTo(const Serialization::IReadDataStream& stream, int latest);

/// Makes the folders that lead to the file.
bool SaveWithFolder(const Serialization::CXmlDataObject& document, const char* path);

/// Writes the nested list `name` with `writeItem(list, itemName, index)`.
bool WriteList(Serialization::IWriteDataStream& stream, const char* name, const char* prefix, int count,
               auto writeItem) {
    return stream.WriteNested(name, [&](Serialization::IWriteDataStream& list) {
        bool written = list.WriteInt(Serialization::GetCountItemName(prefix), count);
        for (int index = 0; index < count; ++index)
            written &= writeItem(list, Serialization::GetIndexedItemName(prefix, index).GetString(), index);
        return written;
    });
}

/// Calls `readItem(list, itemName, index)` for at most `count` items. The stored list may be shorter or longer, as
/// another release of the product wrote it, but must hold what it announces. A difference snapshot of the undo
/// history (`HasChanged`) leaves out the count and the items that did not change; those keep their present values.
bool ReadList(const Serialization::IReadDataStream& stream, const char* name, const char* prefix, int count,
              auto readItem) {
    return stream.ReadNested(name, [&](const Serialization::IReadDataStream& list) {
        const bool difference = list.HasChanged();
        int stored = difference ? count : 0;
        bool read = (list.ReadInt(Serialization::GetCountItemName(prefix), stored) || difference) && stored >= 0;
        for (int index = 0; read && index < std::min(stored, count); ++index)
            read = readItem(list, Serialization::GetIndexedItemName(prefix, index).GetString(), index) || difference;
        return read;
    });
}

bool WriteCCSettings(Serialization::IWriteDataStream& stream, const char* name, const IConstMIDICCSettings& settings);

/// After a failure the list is partly read.
bool ReadCCSettings(const Serialization::IReadDataStream& stream, const char* name, CMIDICCSettings& settings);

} // namespace Quarx::Audio::Plugin
