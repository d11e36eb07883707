#include "plugin/PluginEditor.h"

namespace Quarx::Audio::Plugin {

bool CPluginEditor::Open(GUI::NativeViewHandle parent) {
    if (!m_gui.Open(parent))
        return false;
    // An editor is built hidden, and this interface has no other way to show it.
    m_gui.SetVisible(true);
    return true;
}

} // namespace Quarx::Audio::Plugin
