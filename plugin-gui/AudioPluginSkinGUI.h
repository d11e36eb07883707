#pragma once

#include "plugin-gui/CustomPluginGUI.h"
#include "plugin-gui/EditorActions.h"
#include "plugin-gui/EditorContext.h"
#include "plugin-gui/UndoSteps.h"
#include "plugin-gui/presets/PresetCommands.h"
#include "plugin-gui/presets/PresetStatus.h"
#include "plugin-gui/settings/SettingsWindows.h"
#include "plugin-gui/skins/SkinCommands.h"
#include "plugin-gui/skins/SkinLoader.h"
#include "plugin-gui/skins/SkinPublisher.h"
#include "plugin-gui/skins/SkinState.h"

namespace Quarx::GUI {
class IMenu;
}

namespace Quarx::Audio::Plugin {

/// [main] A plug-in's editor, built from a skin. It ties the editor's parts together and deals with the host's view;
/// docs/editor.md says which part does what. The state and suspending the model are [not audio].
class CAudioPluginSkinGUI : public virtual ICustomPluginGUI {
public:
    explicit CAudioPluginSkinGUI(LoadPluginActionFactoryMaker makeLoadPluginFactory = nullptr);
    ~CAudioPluginSkinGUI() override;

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

    /// Closes the editor first.
    void SetConnections(const IPluginGUIConnections* connections) override;
    /// The editor is hidden until `SetVisible`. True even when no skin could be loaded.
    bool Open(GUI::NativeViewHandle parent) override;
    void Close() override;
    void SetVisible(bool visible) override;
    void SetBounds(const Core::C2DRectangle& bounds) override;
    void Redraw() override;
    Core::C2DSize GetSize() const override { return m_context.skinWindow.GetSize(); }
    const char* GetText() const override { return ""; }
    GUI::NativeViewHandle GetNativeView() const override { return m_context.container.GetNativeView(); }
    /// Fires at most once in a turn of the UI thread.
    Core::IEventProvider& GetSizeChangedEvent() const override { return m_sizeChanged; }
    Core::IEventProvider& GetStateChangedEvent() const override { return m_stateChanged; }
    double GetOpacity() const override { return m_context.skinWindow.GetWindowOpacity(); }
    Core::IEventProvider& GetOpacityChangedEvent() const override;
    void SuspendModel() override;
    void ResumeModel() override;

    bool RegisterCustomAction(const char* name, AppEngine::ICustomActionFactory* factory, bool owned) override;
    bool RegisterUIObject(const char* name, AppEngine::ICustomWidgetFactory* factory, bool owned) override;
    void DefineSkinVariable(const char* name, const char* value) override { m_publisher.DefineVariable(name, value); }

    /// For a plug-in whose values change without an event: the next skin reads them on every tick.
    void SetPolling(bool polling) { m_publisher.SetPolling(polling); }
    /// Both make the file the preset's own skin; the first is for use before `Open`.
    void SetSkinFilePath(const char* path) { m_skins.SetSkinFilePath(path); }
    bool SetSkinFilePathAndLoad(const char* path) { return m_skins.SetSkinFilePathAndLoad(path); }
    void ExportFactoryPresets() { m_presets.ExportFactoryPresets(); }

    Core::IEventProvider& GetModifiedChangedEvent() const { return m_status.GetModifiedChangedEvent(); }
    Core::IEventProvider& GetPresetNameChangedEvent() const { return m_status.GetNameChangedEvent(); }
    AppEngine::CGUISkinWindow& GetSkinWindow() { return m_context.skinWindow; }

    /// All are modal, and the menus open at the mouse.
    virtual void ShowMainMenu();
    virtual void ShowPresetsMenu();
    virtual void ShowAbout();
    void ShowPresetSettings() { m_settings.ShowPresetSettings(); }
    void ShowGlobalSettings() { m_settings.ShowGlobalSettings(); }

    /// These hand a document, folder or address to the desktop.
    virtual void OpenManual();
    virtual void OpenLegalInformation();
    virtual void OpenWebSite();
    virtual void OpenSkinsPage();
    /// Both are empty when the plug-in has no folders.
    Core::CCharString GetManualFilePath() const;
    Core::CCharString GetLegalFolderPath() const;

private:
    void ConnectPluginModel();
    void ConnectLoadPluginAction();
    void OnSkinResized();
    void OnSkinStateChanged();
    void FitContainerToSkin() { m_context.container.SetSize(GetSize()); }
    void DoSuspendModel();
    void DoResumeModel();
    void AddHelpItems(GUI::IMenu& menu);

    SEditorContext m_context;
    CUndoSteps m_undo{m_context};
    CPresetStatus m_status{m_context};
    CPresetCommands m_presets{m_context, m_status, m_undo};
    CEditorActions m_actions{*this, m_presets, m_status, m_context.container.GetThreadInvoker()};
    CSkinPublisher m_publisher{m_context, m_actions, m_undo, m_status};
    CSkinLoader m_loader{m_context, m_publisher};
    CSkinCommands m_skins{m_context, m_loader, m_status, m_undo};
    CSkinState m_state{m_context, m_loader, m_status};

    LoadPluginActionFactoryMaker m_makeLoadPluginFactory;
    bool m_resizePending = false;
    mutable Core::CEventProvider m_sizeChanged;
    mutable Core::CEventProvider m_stateChanged;
    CSettingsWindows m_settings{m_context, m_loader, m_status, m_undo, m_stateChanged};
    Core::CConnection m_skinResized;
    Core::CConnection m_skinStateChanged;
    Core::CConnection m_skinEdited;
    Core::CConnection m_modelStateChanged;
    Core::CConnection m_modelEdited;
};

} // namespace Quarx::Audio::Plugin
