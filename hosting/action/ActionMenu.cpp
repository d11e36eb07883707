// The menu of the slot, and its small commands.

#include "audio/layout/ProcessorIOMap.h"
#include "datamodel/actions/ActionWrapper.h"
#include "datamodel/factories/PostCreateCallback.h"
#include "foundation/serialization/MemDataObject.h"
#include "gui/macos/Coordinates.h"
#include "gui/menus/Menu.h"
#include "gui/menus/MenuRanges.h"
#include "hosting/action/ActionObjects.h"
#include "hosting/action/PluginEditorWindow.h"
#include "hosting/tables/ParamsMappingTable.h"
#include "hosting/vst/VSTPluginPropertyValue.h"
#include "plugin-gui/io/AudioPluginIOWindow.h"
#include "widgets/native/FineEditDialogs.h"

#include <algorithm>
#include <cmath>

namespace Quarx::Audio::PluginHost {

using namespace ActionDetail;
using Runtime::QueryInterface;
using Wrapper = DataModel::Objects::TActionWrapper<CLoadAudioPluginAction>;

namespace {

constexpr int kRenameFieldWidth = 120;

/// The presets as items or, when they are more than fit in one menu, as ranges titled by their first and last names.
void AddPresetItems(GUI::IMenu& menu, Plugin::IPresets& presets, const std::vector<Core::CCharString>& names) {
    const auto nameOf = [&names](int index) {
        return names[index].IsEmpty() ? Core::IntToString(index + 1) : names[index];
    };
    GUI::AddItemsInRanges(menu, 0, presets.GetCount(), nameOf, [&](GUI::IMenu& range, int index) {
        AddItem(range, names[index], [&preset = presets[index]] { preset.Apply(); });
    });
}

} // namespace

void CLoadAudioPluginAction::Execute() {
    SResolved& o = *m_objects;
    if (!o.pluginProperty || !o.sampleRate)
        return;
    const bool configured = IsConfigured();
    const bool loaded = IsLoaded();

    const char* editorText = "Show Editor";
    if (configured && !loaded)
        editorText = "More Info";
    else if (o.showEditor)
        editorText = o.showEditor->GetValue() != 0 ? "Hide Editor" : "Show Editor";
    else if (m_editorWindow)
        editorText = m_editorWindow->IsOpen() && m_editorWindow->IsShown() ? "Hide Editor" : "Show Editor";

    using A = CLoadAudioPluginAction;
    Wrapper editor(editorText, *this, &A::ToggleEditor);
    Wrapper relocate("Relocate...", *this, &A::RelocatePlugin);
    Wrapper center("Center Editor", *this, &A::CenterEditor);
    Wrapper bypass("Bypass", *this, &A::ToggleBypass);
    Wrapper loadVST("Load VST...", *this, &A::LoadVSTPlugin);
    Wrapper loadAU("Load AU...", *this, &A::LoadAUPlugin);
    Wrapper cut("Cut", *this, &A::CutPlugin);
    Wrapper copy("Copy", *this, &A::CopyPlugin);
    Wrapper paste("Paste", *this, &A::PastePlugin);
    Wrapper pasteWithMap("Paste with Map", *this, &A::PastePluginWithMap);
    Wrapper remove("No Plug-in", *this, &A::RemovePlugin);
    Wrapper rename("Rename...", *this, &A::RenamePlugin);
    Wrapper trackUndo("Track Undo", *this, &A::ToggleTrackUndo);
    Wrapper audioIO("Audio I/O...", *this, &A::EditAudioIO);
    const bool canPaste = CanPastePlugin();
    editor.SetEnabled(configured);
    bypass.SetEnabled(loaded);
    paste.SetEnabled(canPaste);
    pasteWithMap.SetEnabled(canPaste && CanPasteParamsMap());

    const IAudioPluginPropertyValue* value = GetConfiguredValue();
    const bool isVST = QueryInterface<VSTHost::CVSTPluginPropertyValue>(&o.pluginProperty->GetValue()) != nullptr;
    const bool slotKnown = m_propertyIndex != -1;
    const CMenuBuilder builder(*this);
    GUI::CPopupMenu menu;
    int bypassItem = -1;
    if (configured) {
        menu.AddActionItem(&editor, false);
        if (!loaded && isVST)
            menu.AddActionItem(&relocate, false);
        bypassItem = menu.AddActionItem(&bypass, false);
    }
    if (loaded) {
        if (value)
            builder.AddPresets(menu);
        menu.AddActionItem(&cut, false);
        menu.AddActionItem(&copy, false);
        menu.AddActionItem(&center, false);
    }
    if (configured)
        menu.AddSeparator();
    menu.AddActionItem(&loadVST, false);
    menu.AddActionItem(&loadAU, false);
    menu.AddActionItem(&paste, false);
    if (o.mappingProperty)
        menu.AddActionItem(&pasteWithMap, false);
    if (configured)
        menu.AddActionItem(&remove, false);
    menu.AddSeparator();
    if (loaded && o.mappingProperty && slotKnown && value)
        builder.AddParamsMap(menu);
    if (loaded && o.routingProperty && slotKnown && !m_attributes.midiInputPorts.empty())
        builder.AddMIDIInput(menu);
    if (loaded && o.routingProperty && slotKnown && !m_attributes.midiOutputPorts.empty())
        builder.AddMIDIOutput(menu);
    if (loaded) {
        menu.AddActionItem(&audioIO, false);
        menu.AddSeparator();
        menu.SetItemChecked(bypassItem, GetProcessor()->IsBypassed());
    }
    if (loaded && o.pluginName && o.customName)
        menu.AddActionItem(&rename, false);
    const int trackItem = menu.AddActionItem(&trackUndo, false);
    menu.SetItemChecked(trackItem, m_trackUndo);

    if (o.skinWindow) {
        m_popupPosition = GUI::OSXGUIUtils::GetMouseScreenPosition();
        menu.Popup(o.skinWindow, m_popupPosition);
    }
}

void CLoadAudioPluginAction::CMenuBuilder::AddPresets(GUI::IMenu& menu) const {
    Plugin::IPresets& presets = m_action.GetLoadedPlugin()->GetPresets();
    // Each name is asked once: a plug-in may tell it only while the program is chosen.
    std::vector<Core::CCharString> names;
    for (Plugin::IPreset& preset : presets)
        names.emplace_back(preset.GetName());
    auto* submenu = new GUI::CMenu("Presets");
    AddPresetItems(*submenu, presets, names);
    const int item = menu.AddSubMenu(submenu, true);
    menu.SetItemEnabled(item, presets.GetCount() > 0);
}

void CLoadAudioPluginAction::CMenuBuilder::AddParamsMap(GUI::IMenu& menu) const {
    CLoadAudioPluginAction& action = m_action;
    Containers::IVector<DataModel::ICaptureParam>& params = action.GetProcessor()->GetParams();
    const int count = params.GetCount();
    std::vector<int> controlOf(count, -1);
    bool anyMapped = false;
    if (const CParamsMappingTable* table = action.GetMappingTable()) {
        const auto& entries = table->GetEntries();
        for (int i = 0; i < std::ssize(entries); ++i) {
            const int param = entries[i].paramIndex;
            if (entries[i].pluginPropIndex == action.m_propertyIndex && param >= 0 && param < count) {
                controlOf[param] = i;
                anyMapped = true;
            }
        }
    }

    auto* submenu = new GUI::CMenu("Params Map");
    AddItem(*submenu, "Map All Params", [&action] { action.MapAllParams(); });
    const int learnItem = AddItem(*submenu, action.m_learnMode ? "Learn Mode (On)" : "Learn Mode (Off)",
                                  [&action] { action.ToggleLearnMode(); });
    submenu->SetItemChecked(learnItem, action.m_learnMode);
    AddItem(*submenu, "Reset All Assignments", [&action] { action.ToggleParamMapping(-1); });
    submenu->AddSeparator();
    const auto& controls = action.m_objects->controls;
    // A plug-in may have thousands of parameters: they are listed in ranges that each fit on the screen, as presets
    // are.
    const auto nameOf = [&params](int param) { return Core::CCharString(params[param].GetInfo().GetName()); };
    GUI::AddItemsInRanges(*submenu, 0, count, nameOf, [&](GUI::IMenu& range, int param) {
        Core::CCharString title = nameOf(param);
        const int control = controlOf[param];
        if (control != -1 && control < std::ssize(controls) && controls[control]) {
            title += " (";
            title += controls[control]->GetInfo().GetName();
            title += ")";
        } else if (control != -1) {
            title += " (Assign # ";
            title += Core::IntToString(control);
            title += ")";
        }
        const int item = AddItem(range, title, [&action, param] { action.ToggleParamMapping(param); });
        range.SetItemChecked(item, control != -1);
    });
    const int item = menu.AddSubMenu(submenu, true);
    menu.SetItemEnabled(item, count > 0);
    menu.SetItemChecked(item, anyMapped);
}

void CLoadAudioPluginAction::ToggleEditor() {
    ShowEditorOrReportError(!IsEditorShown(), true);
}

void CLoadAudioPluginAction::CenterEditor() {
    if (!m_editorWindow || !m_editorWindow->IsOpen() || !m_editorWindow->IsShown())
        SetEditorShown(true, true);
    if (m_editorWindow && m_editorWindow->IsOpen()) {
        m_editorWindow->Center();
        m_editorWindow->ShowOnTop();
    }
}

void CLoadAudioPluginAction::ToggleBypass() {
    Plugin::IAudioProcessor* processor = GetProcessor();
    if (!IsConfigured() || !processor)
        return;
    const bool bypass = !processor->IsBypassed();
    processor->SetBypass(bypass);
    SetValueIf(m_objects->bypass, bypass ? 1.0 : 0.0);
}

void CLoadAudioPluginAction::RemovePlugin() {
    if (!m_objects->pluginProperty)
        return;
    ChangeParamMapping(-1);
    if (m_objects->customName)
        m_objects->customName->SetValue("");
    SetPropertyValue(DataModel::Objects::CEmptyDynamicPropertyValue(), true);
}

void CLoadAudioPluginAction::RenamePlugin() {
    SResolved& o = *m_objects;
    if (!o.customName || !o.skinWindow)
        return;
    m_renameDialog.reset();
    m_renameDialog = std::make_unique<DataModel::GUIWidgets::CGUISysStringFineEditDialog>(o.customName);
    m_renameDialog->SetEditWidth(kRenameFieldWidth);
    if (m_renameDialog->OpenAt(o.skinWindow->GetParentNativeWindow(), m_popupPosition))
        m_renameDialog->RunModal();
}

void CLoadAudioPluginAction::ToggleTrackUndo() {
    m_trackUndo = !m_trackUndo;
    SetInGesture(m_objects->trackUndo, m_trackUndo ? 1.0 : 0.0);
}

void CLoadAudioPluginAction::EditAudioIO() {
    const IAudioPluginPropertyValue* value = GetConfiguredValue();
    Plugin::IAudioProcessor* processor = GetProcessor();
    if (!value || !processor)
        return;
    const SResolved& o = *m_objects;
    DSP::CProcessorIOMap map = value->GetIOMap();
    const auto channels = [](const DataModel::IConstCaptureParam* count) {
        return count ? static_cast<int>(count->GetValue() + 0.5) : 0;
    };
    const int offered = std::max(channels(o.connectedInputs), channels(o.connectedOutputs));
    CAudioPluginIOWindow window(&map, processor, offered, offered);
    Core::CCharString title = o.customName && *o.customName->GetValue() ? Core::CCharString(o.customName->GetValue())
                                                                        : value->GetPluginName();
    title += " Audio I/O";
    window.SetTitle(title);
    if (!window.Run(o.skinWindow) || !map.Differs(value->GetIOMap()))
        return;

    Serialization::CMemDataObject saved;
    if (!value->SerializeTo(saved))
        return;
    const auto copy = Runtime::CreateObject<DataModel::Objects::IDynamicPropertyValue>(value->GetTypeId());
    if (!copy)
        return;
    PrepareValue(*copy);
    copy->DeSerializeFrom(saved);
    if (auto* replacement = QueryInterface<IAudioPluginPropertyValue>(copy.get())) {
        replacement->SetIOMap(map);
        SetPropertyValue(*copy, true);
    }
}

void CLoadAudioPluginAction::PrepareValue(DataModel::Objects::IDynamicPropertyValue& value) const {
    const DataModel::ICaptureCustomProperty* property = m_objects->pluginProperty;
    const DSP::CAudioInitSettings settings = GetAudioInitSettings();
    Plugin::InitCustomPropertyValue(value, property ? property->GetInfo().GetMetadata() : nullptr, m_context.options,
                                    &settings);
}

} // namespace Quarx::Audio::PluginHost
