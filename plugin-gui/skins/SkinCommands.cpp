/*
 * Changes the skin by handing a new choice to the loader and, where the skin has to be shown at
 * once, having it loaded. MarkEdit is the shared last step of those changes that count as edits of
 * the preset. A load destroys the old view, so the commands that load a file for the user read the
 * window's position first and set it again afterwards.
 */
#include "plugin-gui/skins/SkinCommands.h"

#include "plugin-gui/EditorContext.h"
#include "plugin-gui/UndoSteps.h"
#include "plugin-gui/presets/PresetStatus.h"
#include "plugin-gui/skins/SkinLoader.h"

namespace Quarx::Audio::Plugin {

bool CSkinCommands::IsUsingGlobalSkin() const {
    return m_loader.GetChoice().useGlobal;
}

void CSkinCommands::MarkEdit() {
    m_status.SetModified(true);
    m_undo.AddUndoSnapshot();
}

void CSkinCommands::LoadSkinFromPath(const char* path) {
    const Core::C2DPoint position = m_context.skinWindow.GetPosition();
    if (!SetSkinFilePathAndLoad(path))
        return;
    m_context.skinWindow.SetPosition(position);
    MarkEdit();
}

void CSkinCommands::LoadSkinFromFile() {
    const Core::C2DPoint position = m_context.skinWindow.GetPosition();
    const SSkinChoice previous = m_loader.GetChoice();
    // Cleared before the dialog, because ChooseSkinFile takes its title from this flag and the
    // picked file is to be the preset's own.
    m_loader.SetChoice({.path = previous.path, .useGlobal = false});

    const bool chosen = m_loader.ChooseSkinFile();
    if (!chosen) {
        m_loader.SetChoice(previous);
        // Cancelling the first dialog leaves the old skin standing, so restoring the choice is
        // enough. After a file that failed, the old view is gone and has to be loaded again.
        if (!m_context.IsOpen())
            m_loader.LoadSkin();
    }
    m_context.skinWindow.SetPosition(position);
    if (chosen)
        MarkEdit();
}

void CSkinCommands::UseGlobalSkin() {
    const SSkinChoice previous = m_loader.GetChoice();
    if (previous.useGlobal)
        return;
    m_loader.SetChoice({.path = previous.path, .useGlobal = true});
    // Does nothing unless the choice has useGlobal set, hence the order of these two calls.
    m_loader.FollowGlobalSkin();
    if (m_loader.GetChoice().path == previous.path)
        return;
    m_loader.LoadSkin();
    MarkEdit();
}

void CSkinCommands::SaveAsGlobalSkin() {
    if (!m_context.connections.defaultSettings)
        return;
    const SSkinChoice previous = m_loader.GetChoice();
    m_status.SetModified(!previous.useGlobal);
    m_loader.SetChoice({.path = previous.path, .useGlobal = true});
    m_loader.StoreAsGlobalSkin();
}

void CSkinCommands::SetSkinFilePath(const char* path) {
    System::CFilePath normalized = path;
    normalized.Normalize();
    if (normalized == m_loader.GetChoice().path)
        return;
    m_loader.SetChoice({.path = path, .useGlobal = false});
    MarkEdit();
}

bool CSkinCommands::SetSkinFilePathAndLoad(const char* path) {
    // Held across both steps, so that no other thread can replace the choice between setting and
    // loading it.
    const Core::CAutoLock lock(m_context.lock);
    m_loader.SetChoice({.path = path, .useGlobal = false});
    return m_loader.LoadSkin();
}

} // namespace Quarx::Audio::Plugin
