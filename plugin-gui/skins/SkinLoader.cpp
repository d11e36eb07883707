/*
 * Holds the current choice of skin and turns it into a view through BuildSkin, the step that
 * LoadSkin, TrySkin, ChooseSkinFile and both fallbacks share. Each build first tears down what was
 * shown, so a failed one leaves the window empty until another succeeds. The choice is guarded by
 * the context's lock, which nested calls here take again while it is held, so that lock has to be
 * reentrant.
 */
#include "plugin-gui/skins/SkinLoader.h"

#include "audio/connections/AudioPluginDefaultSettings.h"
#include "foundation/system/Files.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/macos/MessageBox.h"
#include "plugin-gui/EditorContext.h"
#include "plugin-gui/settings/GlobalSettingsSaving.h"
#include "plugin-gui/skins/SkinPublisher.h"

namespace Quarx::Audio::Plugin {
namespace {

constexpr const char* kChooseAnotherSkin = "Could not load skin. Please choose a valid skin file or cancel.";

void ShowError(const char* text) {
    GUI::MessageBox::ShowError(nullptr, text, "Error");
}

} // namespace

SSkinChoice CSkinLoader::GetChoice() const {
    const Core::CAutoLock lock(m_context.lock);
    return m_choice;
}

void CSkinLoader::SetChoice(const SSkinChoice& choice) {
    const Core::CAutoLock lock(m_context.lock);
    m_choice = choice;
}

void CSkinLoader::SetPath(const char* path) {
    const Core::CAutoLock lock(m_context.lock);
    m_choice.path = path;
}

void CSkinLoader::FollowGlobalSkin() {
    const Core::CAutoLock lock(m_context.lock);
    if (const IAudioPluginDefaultSettings* settings = m_context.connections.defaultSettings;
        settings && m_choice.useGlobal)
        m_choice.path = settings->GetSkinFile();
}

void CSkinLoader::StoreAsGlobalSkin() {
    const Core::CAutoLock lock(m_context.lock);
    IAudioPluginDefaultSettings* settings = m_context.connections.defaultSettings;
    if (!settings || settings->GetSkinFile() == m_choice.path)
        return;
    settings->SetSkinFile(m_choice.path);
    SaveGlobalSettings(*settings);
}

bool CSkinLoader::LoadSkin() {
    const Core::CAutoLock lock(m_context.lock);
    // An empty path means that the preset has no skin of its own to load, so it follows the global
    // one.
    if (m_choice.path.IsEmpty())
        m_choice.useGlobal = true;
    FollowGlobalSkin();
    if (BuildSkin())
        return true;

    ShowError(kChooseAnotherSkin);
    // Each step runs only if the one before it failed, and a cancelled dialog counts as a failure.
    if (!ChooseSkinFile() && !FallBackToGlobalSkin() && !FallBackToFactorySkin())
        return false;
    // A replacement for a global skin that did not load becomes the global skin itself. That
    // includes the factory skin, since FallBackToGlobalSkin has set the flag by then.
    if (m_choice.useGlobal)
        StoreAsGlobalSkin();
    return true;
}

bool CSkinLoader::TrySkin(const char* path) {
    const Core::CAutoLock lock(m_context.lock);
    const SSkinChoice chosen = m_choice;
    m_choice.path = path;
    if (BuildSkin())
        return true;
    // The failed build has already destroyed the previous view, so the old choice has to be built
    // anew. LoadSkin, with its dialogs, runs only if that fails too.
    m_choice = chosen;
    if (!BuildSkin())
        LoadSkin();
    return false;
}

bool CSkinLoader::FallBackToGlobalSkin() {
    // If the flag was set already, LoadSkin has started from the global path, and there is nothing
    // new to try here.
    if (std::exchange(m_choice.useGlobal, true))
        return false;
    GUI::MessageBox::ShowInformation(nullptr, "Loading global skin.", "Information");
    FollowGlobalSkin();
    if (BuildSkin())
        return true;
    ShowError("Could not load global skin. Loading factory default skin instead.");
    return false;
}

bool CSkinLoader::FallBackToFactorySkin() {
    // Without settings the path stays as it is and is built once more.
    if (const IAudioPluginDefaultSettings* settings = m_context.connections.defaultSettings)
        m_choice.path = settings->GetFactorySkinFile();
    if (BuildSkin())
        return true;
    ShowError("Could not load factory default skin. Please reinstall the software.");
    return false;
}

bool CSkinLoader::ChooseSkinFile() {
    // Read once, so the title and the initial file stay the same however many files the user
    // tries.
    const SSkinChoice start = GetChoice();
    while (true) {
        GUI::Dialogs::CFileOpenDialog dialog;
        dialog.SetTitle(start.useGlobal ? "Choose global skin" : "Choose skin for current preset");
        dialog.SetFilter("Skin Files (*.xml)", "*.xml");
        if (System::FileExists(start.path))
            dialog.SetInitialFile(start.path);

        const auto path = m_context.AskForFile(dialog);
        if (!path)
            return false;
        SetPath(*path);
        if (BuildSkin())
            return true;
        ShowError(kChooseAnotherSkin);
    }
}

bool CSkinLoader::BuildSkin() {
    const Core::CAutoLock lock(m_context.lock);
    UnloadSkin();
    // The symbols have to be in place before the first pass reads the skin. That pass answers what
    // the skin refers to, which PublishObjects needs as its filter, and the objects have to be
    // registered before ShowSkin makes the view.
    m_publisher.DefineSkinSymbols();

    // A copy, since the alerts of a pass let other work of the UI thread change the choice.
    const Core::CCharString path = m_choice.path;
    const AppEngine::ISkinModelExposure* filter = m_context.skinWindow.PreParseSkin(path);
    if (!filter)
        return false;
    m_publisher.PublishObjects(*filter);
    return m_context.skinWindow.ShowSkin(m_context.container, path, true);
}

// Goes from user to used: the view, then the model, then the actions to which the model was given
// plain pointers.
void CSkinLoader::UnloadSkin() {
    m_context.skinWindow.Destroy();
    // An attempt that got no view has registered its objects all the same.
    m_context.skinWindow.UnloadSkin();
    m_publisher.ReleaseSkinObjects();
}

} // namespace Quarx::Audio::Plugin
