#include "plugin/PluginEditor.h"

#include "plugin/AudioPluginInternals.h"

namespace Quarx::Audio::Plugin {

bool CPluginEditor::Open(GUI::NativeViewHandle parent) {
    if (!m_gui.Open(parent))
        return false;
    // An editor is built hidden, and this interface has no other way to show it.
    m_gui.SetVisible(true);
    if (m_core && !std::exchange(m_shown, true))
        m_core->NoteEditorShown(true);
    return true;
}

void CPluginEditor::Close() {
    m_gui.Close();
    if (m_core && std::exchange(m_shown, false))
        m_core->NoteEditorShown(false);
}

} // namespace Quarx::Audio::Plugin
