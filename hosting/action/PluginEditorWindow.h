#pragma once

#include "foundation/core/CharString.h"
#include "foundation/core/Command.h"
#include "foundation/core/Connection.h"
#include "gui/input/WidgetEventsTarget.h"
#include "gui/macos/FrameWindow.h"

#include <memory>

namespace Quarx::Audio::DSP {
class IConstFilterProductInfo;
}

namespace Quarx::Audio::Plugin {
class IPluginEditor;
}

namespace Quarx::Audio::PluginHost {

/// [main] The titled window that shows a hosted plug-in's editor. It opens the editor when its native window is made,
/// gives it idle time every 50 ms while that exists, takes the editor's size, and closes the editor before it closes.
/// Where it stands and when it shows are its owner's business.
class CPluginEditorWindow : public GUI::CFrameWindow, public GUI::CWidgetEventsTarget {
public:
    static constexpr int kIdlePeriodMilliseconds = 50;

    CPluginEditorWindow();
    ~CPluginEditorWindow() override;
    CPluginEditorWindow(const CPluginEditorWindow&) = delete;
    CPluginEditorWindow& operator=(const CPluginEditorWindow&) = delete;

    /// Closes the editor and the window of an earlier one, then opens a window for this one, as an owned window of
    /// the parent view's. The editor is borrowed; false for none, or when it could not open.
    bool SetEditor(Plugin::IPluginEditor* editor, const DSP::IConstFilterProductInfo* productInfo,
                   GUI::NativeViewHandle parent);
    Plugin::IPluginEditor* GetEditor() const { return m_editor; }

    /// The title is the prefix followed by the plug-in's name. True when the prefix changed.
    bool SetTitlePrefix(const char* prefix);

    /// Closes the editor, then the native window.
    void Close();
    bool IsOpen() const { return HasNativeObject(); }
    bool IsIdling() const { return m_idleCommand != nullptr; }

    IWidgetEventsTarget& GetEventsHandler() override { return *this; }
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    void OnClose(const GUI::IEvent& event) override;

private:
    void IdleEditor();
    void FitToEditor();
    void DetachEditor();
    void StopIdling();
    void UpdateTitle();

    Plugin::IPluginEditor* m_editor = nullptr;
    Core::CConnection m_sizeChanged;
    Core::ICommand* m_idleCommand = nullptr;
    Core::CCharString m_titlePrefix;
    Core::CCharString m_pluginName;
};

} // namespace Quarx::Audio::PluginHost
