/*
 * Posts work to the UI thread and opens menus and file dialogs for the editor's parts, through the
 * shared container and skin window.
 */
#include "plugin-gui/EditorContext.h"

#include "gui/dialogs/FileDialogs.h"
#include "gui/macos/Coordinates.h"
#include "gui/menus/Menu.h"

namespace Quarx::Audio::Plugin {

bool SEditorContext::Post(std::function<void()> work) {
    return container.GetThreadInvoker().Invoke(new Core::CLambdaCommand(std::move(work)), true);
}

void SEditorContext::PopUpAtMouse(GUI::CPopupMenu& menu) {
    menu.Popup(&skinWindow, GUI::OSXGUIUtils::GetMouseScreenPosition());
}

std::optional<System::CFilePath> SEditorContext::AskForFile(GUI::Dialogs::CFileDialog& dialog) {
    char* path = nullptr;
    // After a cancel the path is left unread, so no file path is made from it.
    if (!dialog.Show(container.GetParentNativeWindow(), path))
        return std::nullopt;
    return System::CFilePath(path, true);
}

} // namespace Quarx::Audio::Plugin
