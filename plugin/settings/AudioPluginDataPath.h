/*
 * Holds the paths of a product's bundled data and of its files for the user. The folders are
 * derived once, at construction, from three roots: the data folder, the documents folder and the
 * preferences folder. The getters that return a plain pointer point into members, so their result
 * lasts no longer than the object. Those that return a string build it on each call.
 */
#pragma once

#include "audio/connections/AudioPluginDataPath.h"
#include "audio/connections/PackageInfo.h"

namespace Quarx::Audio::Plugin {

/// The standard layout; docs/plug-in-core.md draws it. Making one touches no file.
class CAudioPluginDataPath : public virtual IAudioPluginDataPath {
public:
    explicit CAudioPluginDataPath(const IPackageInfo& package);

    // Comparing the three roots is enough, since the other members are derived from them.
    bool operator==(const CAudioPluginDataPath& other) const;

    const char* GetManualFile() const override { return m_manualFile; }
    const char* GetAboutSkinFile() const override { return m_aboutSkinFile; }
    const char* GetLegalFolder() const override { return m_legalFolder; }
    const char* GetFactorySkinsFolder() const override { return m_factorySkinsFolder; }
    const char* GetUserSkinsFolder() const override { return m_userSkinsFolder; }
    const char* GetFactoryPresetsFolder() const override { return m_factoryPresetsFolder; }
    const char* GetUserPresetsFolder() const override { return m_userPresetsFolder; }
    const char* GetUserDocumentsPath() const override { return m_documentsFolder; }

    Core::CCharString GetFactorySkinFile() const { return m_factorySkinsFolder + "default.xml"; }
    Core::CCharString GetInstanceModelFile() const { return m_dataFolder + "Model/instance.xml"; }
    Core::CCharString GetGlobalModelFile() const { return m_dataFolder + "Model/global.xml"; }
    Core::CCharString GetPreferencesModelFile() const { return m_dataFolder + "Model/preferences.xml"; }

    // Empty without a preferences folder; a plain concatenation would give a name relative to the
    // current folder.
    Core::CCharString GetGlobalSettingsFile() const { return Join(m_preferencesFolder, "GlobalSettings.xml"); }
    Core::CCharString GetUserDefaultPresetFile() const { return Join(m_preferencesFolder, "UserDefault.preset"); }

    /// Where the models that all instances share keep their states.
    Core::CCharString GetGlobalDataFile() const { return Join(m_preferencesFolder, "Global.xml"); }
    Core::CCharString GetPreferencesFile() const { return Join(m_preferencesFolder, "Preferences.xml"); }

private:
    /// Nothing lies in a folder that does not exist for this user.
    static Core::CCharString Join(const Core::CCharString& folder, const char* name);
    static Core::CCharString GetProductFolder(const Core::CCharString& root, const IPackageInfo& package);

    // The order of declaration matters: members are initialized in it, and the paths below are
    // built from these three. A root moved beneath a path that uses it would be read before it is
    // constructed.
    Core::CCharString m_dataFolder = GetPluginDataPath();
    Core::CCharString m_documentsFolder;
    Core::CCharString m_preferencesFolder;
    Core::CCharString m_manualFile = m_dataFolder + "Documentation/manual.md";
    Core::CCharString m_aboutSkinFile = m_dataFolder + "About/about.xml";
    Core::CCharString m_legalFolder = m_dataFolder + "Legal/";
    Core::CCharString m_factorySkinsFolder = m_dataFolder + "Skins/";
    Core::CCharString m_factoryPresetsFolder = m_dataFolder + "Presets/";
    // These two depend on the documents folder, which may be empty, and so go through Join instead
    // of a plain +.
    Core::CCharString m_userSkinsFolder = Join(m_documentsFolder, "Skins/");
    Core::CCharString m_userPresetsFolder = Join(m_documentsFolder, "Presets/");
};

} // namespace Quarx::Audio::Plugin
