#pragma once

#include "SkinEngine/ui/GUISkinWindow.h"
#include "audio/connections/GUIConnections.h"
#include "foundation/system/CriticalSection.h"
#include "foundation/system/FilePath.h"
#include "gui/CustomWidget.h"

#include <functional>
#include <optional>

namespace Quarx::GUI {
class CPopupMenu;
namespace Dialogs {
class CFileDialog;
}
} // namespace Quarx::GUI

namespace Quarx::Audio::Plugin {

/// What all parts of one editor share. It outlives them.
struct SEditorContext {
    /// Whether a skin is on screen. Off the UI thread, both need the lock.
    bool IsOpen() const { return skinWindow.HasNativeObject(); }
    /// Whether the caller has to leave the skin to the UI thread.
    bool IsOnForeignThread() const { return IsOpen() && !skinWindow.IsUIThread(); }

    /// [any] Runs the work on a later turn of the UI thread, unless the editor closes first.
    bool Post(std::function<void()> work);

    /// Both are modal. The dialog answers the chosen file, or nothing after a cancel.
    void PopUpAtMouse(GUI::CPopupMenu& menu);
    std::optional<System::CFilePath> AskForFile(GUI::Dialogs::CFileDialog& dialog);

    /// Held while the connections, the views or the choice of skin change, and by other threads that read them.
    mutable System::CCriticalSection lock;
    CGUIConnections connections;
    /// Stands between the host's view and the skin, and outlasts a change of skin; hence the editor's timers and
    /// posted commands are its.
    GUI::CIsolationWidget container;
    AppEngine::CGUISkinWindow skinWindow;
    /// Tells the editor that the user changed the plug-in's state by other means than a value of the skin.
    Core::CLambdaCommand relayCommand{[this] {
        skinWindow.PostStateChanged();
        skinWindow.MarkChanged();
    }};
};

} // namespace Quarx::Audio::Plugin
