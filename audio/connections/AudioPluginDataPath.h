#pragma once

#include "foundation/core/CharString.h"

namespace Quarx::Audio::Plugin {

/// [any] Where a plug-in's files lie. The texts belong to the object, and those of folders end with "/".
/// The user's places are empty for a user without a home.
class IAudioPluginDataPath {
public:
    virtual ~IAudioPluginDataPath() = default;

    virtual const char* GetManualFile() const = 0;
    virtual const char* GetAboutSkinFile() const = 0;
    virtual const char* GetLegalFolder() const = 0;
    virtual const char* GetFactorySkinsFolder() const = 0;
    virtual const char* GetUserSkinsFolder() const = 0;
    virtual const char* GetFactoryPresetsFolder() const = 0;
    virtual const char* GetUserPresetsFolder() const = 0;
    virtual const char* GetUserDocumentsPath() const = 0;
};

/// [any] The data folder of the bundle that holds this code, "Contents/Resources/", with its final "/".
Core::CCharString GetPluginDataPath();

/// For a program that links the plug-in instead of loading its bundle: while one exists, `folder` is the data folder.
/// Create and destroy it while no plug-in exists.
class CPluginDataPathOverride {
public:
    explicit CPluginDataPathOverride(const char* folder);
    ~CPluginDataPathOverride();
    CPluginDataPathOverride(const CPluginDataPathOverride&) = delete;
    CPluginDataPathOverride& operator=(const CPluginDataPathOverride&) = delete;

private:
    Core::CCharString m_folder;
    const char* m_previous;
};

} // namespace Quarx::Audio::Plugin
