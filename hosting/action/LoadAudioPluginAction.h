#pragma once

#include "datamodel/CaptureObject.h"
#include "datamodel/actions/CustomAction.h"
#include "foundation/core/Connection.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/system/CriticalSection.h"
#include "gui/NativeHandles.h"
#include "hosting/action/LoadPluginAttributes.h"
#include "hosting/values/AudioPluginPropertyValue.h"

#include <functional>
#include <memory>
#include <vector>

namespace Quarx::GUI {
class IWidget;
}

namespace Quarx::System {
class IThreadInvoker;
}

namespace Quarx::Audio::Plugin {
class CAudioPluginSkinGUI;
class IPreferencesSource;
} // namespace Quarx::Audio::Plugin

namespace Quarx::DataModel::GUIWidgets {
class CGUISysStringFineEditDialog;
}

namespace Quarx::Audio::PluginHost {

class CMIDIRoutingTable;
class CParamsMappingTable;
class CPluginEditorWindow;
class CParamLearner;
class CMappedParameter;

/// What the editor hands every action: the gesture that makes one undo step of what it brackets, the command that
/// tells the editor that the plug-in's state changed, and the source of the host's options (may be null). All three
/// are borrowed and outlive the actions.
struct SLoadPluginContext {
    Core::ICapture* changeHost = nullptr;
    Core::ICommand* changeCommand = nullptr;
    Plugin::IPreferencesSource* options = nullptr;
};

/// [owner] Hosts one plug-in in a slot of the skin: the value of a custom property, normally one of the plug-in's own
/// ("dsp.input_property" and its index), so that it is saved with the plug-in and reaches its processing. The action
/// keeps the skin's objects in step with that plug-in, and its `Execute` opens the menu of everything a user does with
/// it. Its owner is the skin model's thread; the hosted parameters may report on any thread.
class CLoadAudioPluginAction : public virtual AppEngine::ICustomAction {
public:
    /// The value that a position parameter holds while no position is set.
    static constexpr double kNoPosition = 9999999;

    /// An input port (-1 for all) and a channel (0 for all, else 1 to 16).
    struct MIDIInSpec {
        int port = -1;
        int channel = 0;
    };

    CLoadAudioPluginAction(const SLoadPluginContext& context, SLoadPluginAttributes attributes);
    ~CLoadAudioPluginAction() override;
    CLoadAudioPluginAction(const CLoadAudioPluginAction&) = delete;
    CLoadAudioPluginAction& operator=(const CLoadAudioPluginAction&) = delete;

    Core::IMessageLog* SetContext(Core::IMessageLog* log) override { return std::exchange(m_log, log); }
    /// True when the plug-in property, the sample rate and "alive" were found. Safe with a model that finds nothing.
    bool Resolve(AppEngine::IAppModelConnect& model) override;
    void Release() override;
    /// Opens the menu at the mouse, and runs the chosen command before it returns.
    void Execute() override;

    bool IsConfigured() const { return GetConfiguredValue() != nullptr; }
    bool IsLoaded() const { return GetLoadedPlugin() != nullptr; }
    bool IsLearning() const { return m_learnMode; }
    CPluginEditorWindow* GetEditorWindow() const { return m_editorWindow.get(); }
    /// The editor built from a skin for a plug-in without one of its own; null while there is none.
    Plugin::CAudioPluginSkinGUI* GetGenericEditor() const;
    DSP::CAudioInitSettings GetAudioInitSettings() const;

    // The commands of the menu.
    void ToggleEditor();
    void CenterEditor();
    void ToggleBypass();
    void RemovePlugin();
    void RenamePlugin();
    void ToggleTrackUndo();
    void EditAudioIO();
    void LoadVSTPlugin();
    /// Not in the menu: VST3 plug-ins come into a slot by pasting or with a state.
    void LoadVST3Plugin();
    void LoadAUPlugin();
    void RelocatePlugin();
    void ShowEditorOrReportError(bool show, bool write);
    void CutPlugin();
    void CopyPlugin();
    void PastePlugin();
    void PastePluginWithMap();
    bool CanPastePlugin() const;
    bool CanPasteParamsMap() const;
    void MapAllParams();
    void ToggleLearnMode();
    void ToggleParamMapping(int paramIndex);
    void DisconnectMIDIInput(MIDIInSpec spec);
    void ConnectMIDIInput(MIDIInSpec spec);
    void DisconnectMIDIOutput(int port);
    void ConnectMIDIOutput(int port);

    /// Maps the parameter of this slot to the lowest free control, or removes its mapping when it has one; -1 removes
    /// all of this slot. False when all controls are taken.
    bool MapParameter(CParamsMappingTable& table, int paramIndex);
    /// The same, on the table of the mapping property.
    bool ChangeParamMapping(int paramIndex);

private:
    friend class CParamLearner;
    friend class CMappedParameter;

    struct SResolved;
    class CMenuBuilder;
    struct SVSTFormat;
    struct SVST3Format;
    struct SAUFormat;

    /// Asks for a file of the format and, for a bundle of several, for one of its plug-ins, and puts it into the slot.
    template <class Format>
    void LoadPlugin();

    template <class Interface>
    Interface* Find(AppEngine::IAppModelConnect& model, const char* id) const;
    template <class Interface>
    Interface* FindIfNamed(AppEngine::IAppModelConnect& model, const Core::CCharString& id) const;
    void Connect();

    // The slot and its plug-in.
    const IAudioPluginPropertyValue* GetConfiguredValue() const;
    Plugin::IAudioPlugin* GetLoadedPlugin() const { return m_plugin ? m_plugin->Get() : nullptr; }
    Plugin::IAudioProcessor* GetProcessor() const;
    int GetParamCount() const;
    const CParamsMappingTable* GetMappingTable() const;
    void OnPluginChanged();
    void BindPlugin();
    void UnloadPlugin();
    void UpdateName();
    /// Stores a value that has been prepared and loaded; the plug-in-changed reaction follows.
    void SetPropertyValue(const DataModel::Objects::IDynamicPropertyValue& value, bool asGesture);
    void PrepareValue(DataModel::Objects::IDynamicPropertyValue& value) const;
    GUI::NativeViewHandle GetOwnerView() const;
    /// False when there was nothing to copy, or to paste.
    bool CopyValue();
    bool PasteValue();

    // Undo tracking of changes made in the plug-in. The first three run on any thread.
    void OnHostedCaptureBegin();
    void OnHostedValueChanged();
    void OnHostedCaptureEnd();
    void RunOnModelThread(const std::shared_ptr<Core::ICommand>& command);
    void RunChangeCommand();
    void RunUndoStep();

    // The editor window.
    bool IsEditorShown() const;
    bool IsAlive() const;
    Plugin::IPluginEditor* GetEditorFor(Plugin::IAudioPlugin& plugin);
    void ShowEditor(GUI::NativeViewHandle parent);
    void SetEditorShown(bool show, bool write);
    void ApplyEditorPosition();
    void ConnectEditorWindow();
    void ListenToPosition();
    void DestroyEditorWindow();
    void OnAliveChanged();
    void OnShowEditorChanged();
    void OnEditorWindowClosed();
    void OnEditorWindowMoved();
    void OnSkinWindowChanged();

    // Learning and mapping.
    void BuildLearners();
    void ReleaseLearners();
    void RebuildMappedParameters();
    void ReleaseMappedParameters();
    void SyncControl(int control, int paramIndex);
    void SetMessage(const char* text);
    void ShowError(const char* text, const char* title) const;
    template <class Edit>
    bool EditMappingTable(Edit edit);

    void EditRoutingTable(const std::function<bool(CMIDIRoutingTable&)>& edit);

    SLoadPluginAttributes m_attributes;
    SLoadPluginContext m_context;
    Core::IMessageLog* m_log = nullptr;
    System::IThreadInvoker* m_invoker = nullptr;
    std::unique_ptr<SResolved> m_objects;

    std::vector<std::unique_ptr<CMappedParameter>> m_mappedParameters;
    std::vector<std::unique_ptr<CParamLearner>> m_learners;
    std::unique_ptr<CPluginEditorWindow> m_editorWindow;
    PluginReference m_plugin;
    struct SGenericEditor;
    std::unique_ptr<SGenericEditor> m_genericEditor;

    /// Guards the two below, which the hosted parameters' threads change.
    mutable System::CCriticalSection m_changeLock;
    int m_captureCount = 0;
    bool m_changePending = false;
    bool m_trackUndo = true;
    /// Off while the action writes the show-editor parameter itself.
    bool m_reacting = true;
    int m_propertyIndex = -1;
    bool m_learnMode = false;
    Core::C2DPoint m_editorPosition;
    std::unique_ptr<DataModel::GUIWidgets::CGUISysStringFineEditDialog> m_renameDialog;
    Core::C2DPoint m_popupPosition;

    /// Posted as weak commands: once these are gone, what is still queued does nothing.
    std::shared_ptr<Core::ICommand> m_changeCommandPost;
    std::shared_ptr<Core::ICommand> m_undoStepPost;

    std::vector<Core::CConnection> m_connections;
    std::vector<Core::CConnection> m_pluginConnections;
    std::vector<Core::CConnection> m_windowConnections;
};

} // namespace Quarx::Audio::PluginHost
