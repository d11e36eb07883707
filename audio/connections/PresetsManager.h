#pragma once

#include "audio/connections/Preset.h"
#include "foundation/core/CharString.h"
#include "foundation/core/EventProvider.h"
#include "foundation/core/Folder.h"

namespace Quarx::Audio::Plugin {

/// [main] A plug-in's presets.
class IPresetsManager {
public:
    virtual ~IPresetsManager() = default;

    /// [any]
    virtual Core::CCharString GetCurrentPresetName() const = 0;

    /// [any] Empty when the current preset came from no file.
    virtual Core::CCharString GetCurrentPresetFile() const = 0;

    /// Fires when the name or the file may have changed, on whichever thread changed them.
    virtual Core::IEventProvider& GetPresetChangedEvent() const = 0;

    /// Both go round the factory presets and then the user's.
    virtual void SelectPreviousPreset() = 0;
    virtual void SelectNextPreset() = 0;

    /// After a success the file is the current preset; after a failure nothing has changed, on disk or in the plug-in.
    /// Saving also does `RefreshUserPresets`.
    virtual bool SavePresetFile(const char* path) = 0;
    virtual bool LoadPresetFile(const char* path) = 0;

    /// The state in which new instances start. Both answer whether the disk is as asked afterwards.
    virtual bool SaveUserDefaultPreset() = 0;
    virtual bool ClearUserDefaultPreset() = 0;

    /// The items of a folder are indexes into the list of the same kind.
    virtual IPresets& GetFactoryPresets() = 0;
    virtual IPresets& GetUserPresets() = 0;
    virtual const Containers::IFolder<int>& GetFactoryPresetFolder() const = 0;
    virtual const Containers::IFolder<int>& GetUserPresetFolder() const = 0;

    /// Scans the user's folder again if anything in its tree changed since the last scan; the user's presets and
    /// sub-folders from before are then gone, and otherwise stay as they are.
    virtual void RefreshUserPresets() = 0;
};

} // namespace Quarx::Audio::Plugin
