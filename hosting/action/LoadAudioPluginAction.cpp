#include "hosting/action/LoadAudioPluginAction.h"

#include "SkinEngine/model/SkinObject.h"
#include "foundation/runtime/AppModelConnect.h"
#include "foundation/system/AsyncCommand.h"
#include "gui/WidgetInterfaces.h"
#include "hosting/action/ActionObjects.h"
#include "hosting/action/ParameterListeners.h"
#include "hosting/action/PluginEditorWindow.h"
#include "hosting/tables/ParamsMappingTable.h"
#include "widgets/native/FineEditDialogs.h"

namespace Quarx::Audio::PluginHost {

using DataModel::ICaptureParam;
using Runtime::QueryInterface;
using namespace ActionDetail;

namespace {

constexpr const char* kPropertyPrefix = "dsp.input_property";
constexpr const char* kMissingName = "Plug-In Missing!";
constexpr const char* kNoPluginName = "No Plug-in";

/// The number that follows the prefix, or -1.
int ReadPropertyIndex(const Core::CCharString& id) {
    Core::CCharString rest = id;
    rest.Replace(kPropertyPrefix, "");
    int index = -1;
    return rest.ToInt(index, 10) ? index : -1;
}

} // namespace

CLoadAudioPluginAction::CLoadAudioPluginAction(const SLoadPluginContext& context, SLoadPluginAttributes attributes)
    : m_attributes(std::move(attributes)), m_context(context), m_objects(std::make_unique<SResolved>()) {
}

CLoadAudioPluginAction::~CLoadAudioPluginAction() {
    m_connections.clear();
    m_windowConnections.clear();
    m_editorWindow.reset();
    UnloadPlugin();
}

template <class Interface>
Interface* CLoadAudioPluginAction::Find(AppEngine::IAppModelConnect& model, const char* id) const {
    Runtime::IDynamicObject* object = model.FindObject(id);
    if (!object) {
        AppEngine::ReportUnknownIdentifier(m_log, id);
        return nullptr;
    }
    auto* found = QueryInterface<Interface>(object);
    if (!found)
        AppEngine::ReportWrongObjectType(m_log, id, "object");
    return found;
}

template <class Interface>
Interface* CLoadAudioPluginAction::FindIfNamed(AppEngine::IAppModelConnect& model, const Core::CCharString& id) const {
    return id.IsEmpty() ? nullptr : Find<Interface>(model, id);
}

bool CLoadAudioPluginAction::Resolve(AppEngine::IAppModelConnect& model) {
    Release();
    m_invoker = model.GetThreadInvoker();
    m_changeCommandPost = std::make_shared<Core::CLambdaCommand>([this] { RunChangeCommand(); });
    m_undoStepPost = std::make_shared<Core::CLambdaCommand>([this] { RunUndoStep(); });

    SResolved& o = *m_objects;
    const SLoadPluginAttributes& a = m_attributes;
    o.pluginProperty = Find<DataModel::ICaptureCustomProperty>(model, a.pluginPropertyId);
    m_propertyIndex = ReadPropertyIndex(a.pluginPropertyId);
    o.sampleRate = Find<DataModel::IConstCaptureParam>(model, a.sampleRateParamId);
    o.maxBlockSize = Find<DataModel::IConstCaptureParam>(model, a.maxBlockSizeParamId);
    o.connectedInputs = Find<DataModel::IConstCaptureParam>(model, "dsp.connected_inputs_count");
    o.connectedOutputs = Find<DataModel::IConstCaptureParam>(model, "dsp.connected_outputs_count");
    o.inputBuses = Find<DataModel::IConstCaptureParam>(model, "dsp.input_busses_count");
    o.outputBuses = Find<DataModel::IConstCaptureParam>(model, "dsp.output_busses_count");
    o.alive = Find<DataModel::IConstCaptureParam>(model, "alive");
    o.skinWindow = Find<GUI::IWidget>(model, "quarxUI.widget");
    o.pluginName = FindIfNamed<DataModel::ICaptureString>(model, a.pluginNameStringId);
    o.customName = FindIfNamed<DataModel::ICaptureString>(model, a.pluginCustomNameStringId);
    o.error = FindIfNamed<ICaptureParam>(model, a.pluginErrorParamId);
    o.loaded = FindIfNamed<ICaptureParam>(model, a.pluginLoadedParamId);
    o.bypass = FindIfNamed<ICaptureParam>(model, a.pluginBypassParamId);
    o.showEditor = FindIfNamed<ICaptureParam>(model, a.pluginShowEditorParamId);
    o.hPosition = FindIfNamed<ICaptureParam>(model, a.pluginEditorHPositionParamId);
    o.vPosition = FindIfNamed<ICaptureParam>(model, a.pluginEditorVPositionParamId);
    o.trackUndo = FindIfNamed<ICaptureParam>(model, a.trackPluginUndoParamId);
    o.vstPath = FindIfNamed<DataModel::ICaptureString>(model, a.vstPathStringId);
    o.mappingProperty = FindIfNamed<DataModel::ICaptureCustomProperty>(model, a.paramMappingPropertyId);
    o.routingProperty = FindIfNamed<DataModel::ICaptureCustomProperty>(model, a.midiRoutingPropertyId);
    o.message = FindIfNamed<DataModel::ICaptureString>(model, a.messageStringId);
    for (const Core::CCharString& id : a.mappingParametersIds)
        o.controls.push_back(Find<ICaptureParam>(model, id));
    for (const Core::CCharString& id : a.mappingParametersNamesStringsIds)
        o.controlNames.push_back(Find<DataModel::ICaptureString>(model, id));
    for (const Core::CCharString& id : a.mappingEnabledParamIds)
        o.controlsEnabled.push_back(Find<ICaptureParam>(model, id));

    Connect();
    return o.pluginProperty && o.sampleRate && o.alive;
}

void CLoadAudioPluginAction::Connect() {
    SResolved& o = *m_objects;
    if (o.pluginProperty) {
        m_connections.emplace_back(o.pluginProperty->GetValueChangedEvent(), [this] { OnPluginChanged(); });
        OnPluginChanged();
    }
    if (o.mappingProperty) {
        m_connections.emplace_back(o.mappingProperty->GetValueChangedEvent(), [this] { RebuildMappedParameters(); });
        RebuildMappedParameters();
    }
    if (o.customName) {
        m_connections.emplace_back(o.customName->GetValueChangedEvent(), [this] { UpdateName(); });
        UpdateName();
    }
    if (o.alive)
        m_connections.emplace_back(o.alive->GetValueChangedEvent(), [this] { OnAliveChanged(); });
    if (o.trackUndo) {
        m_connections.emplace_back(o.trackUndo->GetValueChangedEvent(),
                                   [this] { m_trackUndo = m_objects->trackUndo->GetValue() != 0; });
    }
    if (o.bypass) {
        m_connections.emplace_back(o.bypass->GetValueChangedEvent(), [this] {
            if (Plugin::IAudioProcessor* processor = GetProcessor())
                processor->SetBypass(m_objects->bypass->GetValue() != 0);
        });
    }
    if (o.showEditor)
        m_connections.emplace_back(o.showEditor->GetValueChangedEvent(), [this] { OnShowEditorChanged(); });
    ListenToPosition();
    if (o.skinWindow)
        m_connections.emplace_back(o.skinWindow->GetWindowChangedEvent(), [this] { OnSkinWindowChanged(); });
}

void CLoadAudioPluginAction::Release() {
    m_connections.clear();
    m_objects->positionConnections = {};
    m_renameDialog.reset();
    DestroyEditorWindow();
    UnloadPlugin();
    *m_objects = {};
    m_invoker = nullptr;
    m_changeCommandPost.reset();
    m_undoStepPost.reset();
}

const IAudioPluginPropertyValue* CLoadAudioPluginAction::GetConfiguredValue() const {
    if (!m_objects->pluginProperty)
        return nullptr;
    return QueryInterface<IAudioPluginPropertyValue>(&m_objects->pluginProperty->GetValue());
}

Plugin::IAudioProcessor* CLoadAudioPluginAction::GetProcessor() const {
    Plugin::IAudioPlugin* plugin = GetLoadedPlugin();
    return plugin ? &plugin->GetAudioProcessor() : nullptr;
}

int CLoadAudioPluginAction::GetParamCount() const {
    Plugin::IAudioProcessor* processor = GetProcessor();
    return processor ? processor->GetParams().GetCount() : 0;
}

const CParamsMappingTable* CLoadAudioPluginAction::GetMappingTable() const {
    if (!m_objects->mappingProperty)
        return nullptr;
    return QueryInterface<CParamsMappingTable>(&m_objects->mappingProperty->GetValue());
}

GUI::NativeViewHandle CLoadAudioPluginAction::GetOwnerView() const {
    return m_objects->skinWindow ? m_objects->skinWindow->GetNativeView() : nullptr;
}

void CLoadAudioPluginAction::OnPluginChanged() {
    SResolved& o = *m_objects;
    const bool editorVisible = IsEditorShown();
    const IAudioPluginPropertyValue* value = GetConfiguredValue();
    Core::IRefCountItem<Plugin::IAudioPlugin*>* holder = value ? value->GetPlugin() : nullptr;
    if (m_plugin && holder == m_plugin.Get())
        return;

    if (m_plugin) {
        if (m_editorWindow && !holder) {
            DestroyEditorWindow();
            SetInGesture(o.hPosition, kNoPosition);
            SetInGesture(o.vPosition, kNoPosition);
            if (o.showEditor) {
                const CReactingOff quiet(m_reacting);
                const CGroupedChange group(m_context.changeHost);
                SetInGesture(o.showEditor, 0);
            }
        } else if (m_editorWindow) {
            m_editorWindow->SetEditor(nullptr, nullptr, nullptr);
        }
        UnloadPlugin();
    }

    if (holder)
        m_plugin = PluginReference(holder);
    if (GetLoadedPlugin()) {
        BindPlugin();
    } else if (o.pluginProperty) {
        SetValueIf(o.error, value ? 1 : 0);
        SetValueIf(o.bypass, 0);
    }
    UpdateName();
    SetValueIf(o.loaded, IsLoaded() ? 1 : 0);
    if (IsLoaded()) {
        if (editorVisible && o.skinWindow)
            ShowEditor(GetOwnerView());
        else if (m_editorWindow)
            m_editorWindow->Close();
    }
}

void CLoadAudioPluginAction::BindPlugin() {
    Plugin::IAudioProcessor& processor = *GetProcessor();
    for (ICaptureParam& param : processor.GetParams()) {
        m_pluginConnections.emplace_back(param.GetCaptureEvent(), [this] { OnHostedCaptureBegin(); });
        m_pluginConnections.emplace_back(param.GetValueChangedEvent(), [this] { OnHostedValueChanged(); });
        m_pluginConnections.emplace_back(param.GetReleaseEvent(), [this] { OnHostedCaptureEnd(); });
    }
    SetValueIf(m_objects->error, 0);
    SetValueIf(m_objects->bypass, processor.IsBypassed() ? 1 : 0);
    if (m_learnMode)
        BuildLearners();
    RebuildMappedParameters();
}

void CLoadAudioPluginAction::UnloadPlugin() {
    m_learnMode = false;
    ReleaseLearners();
    ReleaseMappedParameters();
    if (m_genericEditor) {
        if (m_editorWindow && m_editorWindow->GetEditor() == m_genericEditor->editor.get())
            m_editorWindow->SetEditor(nullptr, nullptr, nullptr);
        m_genericEditor.reset();
    }
    m_pluginConnections.clear();
    m_plugin.Reset();
    const Core::CAutoLock lock(m_changeLock);
    m_captureCount = 0;
    m_changePending = false;
}

void CLoadAudioPluginAction::UpdateName() {
    SResolved& o = *m_objects;
    if (!o.pluginName)
        return;
    if (Plugin::IAudioPlugin* plugin = GetLoadedPlugin()) {
        const char* productName = plugin->GetProductInfo().GetName();
        Core::CCharString name = productName ? productName : "";
        Core::CCharString prefix = m_attributes.displayPrefix;
        if (o.customName && *o.customName->GetValue()) {
            name = o.customName->GetValue();
            prefix += name;
            prefix += " / ";
        }
        o.pluginName->SetValue(name);
        if (m_editorWindow)
            m_editorWindow->SetTitlePrefix(prefix);
    } else if (o.pluginProperty) {
        o.pluginName->SetValue(IsConfigured() ? kMissingName : kNoPluginName);
    }
}

void CLoadAudioPluginAction::SetPropertyValue(const DataModel::Objects::IDynamicPropertyValue& value, bool asGesture) {
    DataModel::ICaptureCustomProperty* property = m_objects->pluginProperty;
    if (!property)
        return;
    if (asGesture)
        property->Capture();
    property->SetValue(value);
    if (asGesture)
        property->Release();
}

void CLoadAudioPluginAction::OnHostedCaptureBegin() {
    const Core::CAutoLock lock(m_changeLock);
    ++m_captureCount;
}

void CLoadAudioPluginAction::OnHostedValueChanged() {
    {
        const Core::CAutoLock lock(m_changeLock);
        if (std::exchange(m_changePending, true))
            return;
    }
    RunOnModelThread(m_changeCommandPost);
}

void CLoadAudioPluginAction::OnHostedCaptureEnd() {
    bool ended = false;
    {
        const Core::CAutoLock lock(m_changeLock);
        if (m_captureCount > 0)
            --m_captureCount;
        ended = m_captureCount == 0 && m_trackUndo;
    }
    if (ended)
        RunOnModelThread(m_undoStepPost);
}

void CLoadAudioPluginAction::RunOnModelThread(const std::shared_ptr<Core::ICommand>& command) {
    if (!m_invoker || !command)
        return;
    if (m_invoker->IsInvokerThread())
        command->Execute();
    else
        m_invoker->Invoke(new System::CWeakCommand(command), true);
}

void CLoadAudioPluginAction::RunChangeCommand() {
    if (m_context.changeCommand)
        m_context.changeCommand->Execute();
}

void CLoadAudioPluginAction::RunUndoStep() {
    if (!m_trackUndo)
        return;
    {
        const Core::CAutoLock lock(m_changeLock);
        if (m_captureCount != 0) {
            m_changePending = false;
            return;
        }
        if (!std::exchange(m_changePending, false))
            return;
    }
    const CGroupedChange group(m_context.changeHost);
    RunChangeCommand();
}

DSP::CAudioInitSettings CLoadAudioPluginAction::GetAudioInitSettings() const {
    const SResolved& o = *m_objects;
    const auto read = [](const DataModel::IConstCaptureParam* param, int otherwise) {
        return param ? static_cast<int>(param->GetValue()) : otherwise;
    };
    DSP::CAudioInitSettings settings;
    settings.sampleRate = o.sampleRate ? o.sampleRate->GetValue() : 0;
    settings.maxBlockSize = read(o.maxBlockSize, 0);
    settings.inputCount = read(o.connectedInputs, -1);
    settings.outputCount = read(o.connectedOutputs, -1);
    settings.inputBusCount = read(o.inputBuses, 0);
    settings.outputBusCount = read(o.outputBuses, 0);
    return settings;
}

} // namespace Quarx::Audio::PluginHost
