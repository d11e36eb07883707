/*
 * Checks the root and version of stored documents, saves them, and converts the lists of
 * controller settings. The lists go through WriteList and ReadList, which call back for each item.
 * Every setting is checked as soon as it is read; a bad one ends the reading of a full document,
 * whereas ReadList carries on in a difference snapshot.
 */
#include "plugin/state/Documents.h"

#include "foundation/core/TextFunctions.h"
#include "foundation/system/Files.h"

#include <cmath>

namespace Quarx::Audio::Plugin {
namespace {

constexpr const char* kCCPrefix = "cc";

/// What a stored setting holds outside these would be sent or matched as another channel or controller.
bool IsWithinMIDIRange(const IMIDICCSetting& setting) {
    return setting.GetChannel() >= IMIDICCSetting::kAnyChannel && setting.GetChannel() <= IMIDICCSetting::kMaxChannel &&
           setting.GetNumber() >= 0 && setting.GetNumber() <= IMIDICCSetting::kMaxNumber;
}

} // namespace

bool HasRoot(const Serialization::CXmlDataObject& document, const char* name) {
    return Core::SafeStrEqual(document.GetElementName(), name);
}

bool HasVersionUpTo(const Serialization::IReadDataStream& stream, int latest) {
    int version = 0;
    // Versions count from 1: if the latest is 1, both 0 and 2 are refused.
    return stream.ReadInt(kVersionItem, version) && version >= 1 && version <= latest;
}

bool SaveWithFolder(const Serialization::CXmlDataObject& document, const char* path) {
    return System::CreateDirectoryPath(System::CFilePath(path).GetDirectory()) && document.SaveFile(path);
}

bool WriteCCSettings(Serialization::IWriteDataStream& stream, const char* name, const IConstMIDICCSettings& settings) {
    return WriteList(stream, name, kCCPrefix, settings.GetCount(), [&](auto& list, const char* item, int index) {
        return list.WriteObject(item, CMIDICCSetting(settings[index]));
    });
}

bool ReadCCSettings(const Serialization::IReadDataStream& stream, const char* name, CMIDICCSettings& settings) {
    // The present list sets the limit: of six stored settings, a list of four takes the first
    // four; of two, it keeps its own last two.
    return ReadList(stream, name, kCCPrefix, settings.GetCount(), [&](const auto& list, const char* item, int index) {
        CMIDICCSetting& setting = settings[index];
        // The check comes after the setting has been overwritten, so a refused value stays in the
        // list. Callers that must not change on failure pass a copy.
        return list.ReadObject(item, setting) && std::isfinite(setting.GetMin()) && std::isfinite(setting.GetMax()) &&
               IsWithinMIDIRange(setting);
    });
}

} // namespace Quarx::Audio::Plugin
