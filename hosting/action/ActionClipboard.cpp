// Copying a slot's plug-in, with its name and its mapped parameters, and pasting it into another slot.

#include "gui/clipboard/Clipboard.h"
#include "gui/clipboard/ObjectClipboard.h"
#include "gui/macos/MessageBox.h"
#include "hosting/action/ActionObjects.h"
#include "hosting/action/IndexList.h"
#include "hosting/action/PluginEditorWindow.h"
#include "hosting/tables/ParamsMappingTable.h"

#include <cstring>

namespace Quarx::Audio::PluginHost {

namespace {

constexpr const char* kNameItem = "PluginName";
constexpr const char* kParamsMapItem = "PluginParamsMap";
constexpr const char* kParamsMapPrefix = "item";

const char* ValueKey() {
    return Runtime::TypeId<IAudioPluginPropertyValue>();
}

Core::CCharString GetNameFormat() {
    Core::CCharString format;
    Serialization::BuildClipboardFormatName(Runtime::TypeId<char*>(), kNameItem, format);
    return format;
}

/// The text of the name item up to its NUL, but never beyond its bytes; empty when there is none.
Core::CCharString ReadPastedName() {
    const std::unique_ptr<Core::IConstBuffer> data(System::CClipboard::GetInstance().GetData(GetNameFormat()));
    if (!data || data->GetSize() == 0)
        return {};
    const char* bytes = static_cast<const char*>(data->GetData());
    return Core::CCharString(std::string_view(bytes, strnlen(bytes, data->GetSize())));
}

} // namespace

void CLoadAudioPluginAction::CopyPlugin() {
    CopyValue();
}

bool CLoadAudioPluginAction::CopyValue() {
    const IAudioPluginPropertyValue* value = GetConfiguredValue();
    if (!value)
        return false;
    Serialization::CObjectClipboard clipboard = Serialization::GetSystemObjectClipboard();
    clipboard.Clear();
    if (!clipboard.CopyTypedObject(*value, ValueKey(), nullptr))
        return false;

    if (const DataModel::ICaptureString* customName = m_objects->customName; customName && customName->GetValue()) {
        const char* name = customName->GetValue();
        System::CClipboard::GetInstance().SetData(name, std::strlen(name) + 1, GetNameFormat());
    }
    if (const CParamsMappingTable* table = GetMappingTable()) {
        CIndexList list(kParamsMapPrefix);
        for (const CParamsMappingTable::PluginParamIndex& entry : table->GetEntries()) {
            if (entry.pluginPropIndex == m_propertyIndex)
                list.items.push_back(entry.paramIndex);
        }
        if (!list.items.empty())
            clipboard.CopyObject(list, nullptr, kParamsMapItem);
    }
    return true;
}

void CLoadAudioPluginAction::CutPlugin() {
    if (CopyValue())
        RemovePlugin();
}

void CLoadAudioPluginAction::PastePlugin() {
    PasteValue();
}

bool CLoadAudioPluginAction::PasteValue() {
    if (!m_objects->pluginProperty)
        return false;
    const Serialization::CObjectClipboard clipboard = Serialization::GetSystemObjectClipboard();
    const auto value = clipboard.PasteNewObject<IAudioPluginPropertyValue>(nullptr);
    if (!value)
        return false;
    // Read again, now that the value knows the options and the set-up of this slot.
    PrepareValue(*value);
    if (!clipboard.PasteObject(*value, ValueKey(), nullptr))
        return false;

    ChangeParamMapping(-1);
    if (m_objects->customName)
        m_objects->customName->SetValue(ReadPastedName());
    SetPropertyValue(*value, false);
    if (!m_editorWindow || !m_editorWindow->IsOpen() || !m_editorWindow->IsShown())
        ShowEditorOrReportError(true, true);
    return true;
}

void CLoadAudioPluginAction::PastePluginWithMap() {
    if (!PasteValue() || !m_objects->mappingProperty)
        return;
    CIndexList list(kParamsMapPrefix);
    if (!Serialization::GetSystemObjectClipboard().PasteObject(list, nullptr, kParamsMapItem))
        return;

    bool complete = true;
    EditMappingTable([&](CParamsMappingTable& table) {
        bool changed = false;
        for (const int param : list.items) {
            // A stored list may hold anything; -1 would clear the slot.
            if (param < 0)
                continue;
            if (!MapParameter(table, param)) {
                complete = false;
                break;
            }
            changed = true;
        }
        return changed;
    });
    if (!complete)
        ShowError("Could not map all parameters: all controls are already assigned.", "Incomplete Parameter Mapping");
}

// Another program's content is offered unseen: asking it what it holds may take long, and the menu must not wait.
// The click asks, and a paste that finds nothing ends without a change.

bool CLoadAudioPluginAction::CanPastePlugin() const {
    return Serialization::GetSystemObjectClipboard().MayHaveTypedObject(ValueKey(), nullptr);
}

bool CLoadAudioPluginAction::CanPasteParamsMap() const {
    return Serialization::GetSystemObjectClipboard().MayHaveData(nullptr, kParamsMapItem);
}

} // namespace Quarx::Audio::PluginHost
