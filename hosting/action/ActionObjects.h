#pragma once

// What the parts of the load-plug-in action share. Not for other users.

#include "gui/menus/MenuInterface.h"
#include "hosting/action/LoadAudioPluginAction.h"
#include "hosting/tables/ParamsMappingTable.h"
#include "plugin-gui/AudioPluginSkinGUI.h"
#include "plugin/PluginEditor.h"

#include <array>

namespace Quarx::Audio::PluginHost {

/// The skin's objects that the action found; null for those that it did not.
struct CLoadAudioPluginAction::SResolved {
    DataModel::ICaptureCustomProperty* pluginProperty = nullptr;
    const DataModel::IConstCaptureParam* sampleRate = nullptr;
    const DataModel::IConstCaptureParam* maxBlockSize = nullptr;
    const DataModel::IConstCaptureParam* connectedInputs = nullptr;
    const DataModel::IConstCaptureParam* connectedOutputs = nullptr;
    const DataModel::IConstCaptureParam* inputBuses = nullptr;
    const DataModel::IConstCaptureParam* outputBuses = nullptr;
    const DataModel::IConstCaptureParam* alive = nullptr;
    GUI::IWidget* skinWindow = nullptr;
    DataModel::ICaptureString* pluginName = nullptr;
    DataModel::ICaptureString* customName = nullptr;
    DataModel::ICaptureParam* error = nullptr;
    DataModel::ICaptureParam* loaded = nullptr;
    DataModel::ICaptureParam* bypass = nullptr;
    DataModel::ICaptureParam* showEditor = nullptr;
    DataModel::ICaptureParam* hPosition = nullptr;
    DataModel::ICaptureParam* vPosition = nullptr;
    DataModel::ICaptureParam* trackUndo = nullptr;
    DataModel::ICaptureString* vstPath = nullptr;
    DataModel::ICaptureCustomProperty* mappingProperty = nullptr;
    DataModel::ICaptureCustomProperty* routingProperty = nullptr;
    DataModel::ICaptureString* message = nullptr;
    std::vector<DataModel::ICaptureParam*> controls;
    std::vector<DataModel::ICaptureString*> controlNames;
    std::vector<DataModel::ICaptureParam*> controlsEnabled;
    /// Cut while the action writes the position itself.
    std::array<Core::CConnection, 2> positionConnections;
};

/// Builds the menu of one `Execute`. The submenus of MIDI routing are in another file.
class CLoadAudioPluginAction::CMenuBuilder {
public:
    explicit CMenuBuilder(CLoadAudioPluginAction& action) : m_action(action) {}

    void AddPresets(GUI::IMenu& menu) const;
    void AddParamsMap(GUI::IMenu& menu) const;
    void AddMIDIInput(GUI::IMenu& menu) const;
    void AddMIDIOutput(GUI::IMenu& menu) const;

private:
    CLoadAudioPluginAction& m_action;
};

/// A skin of the editor over the parameters of a plug-in that has no editor of its own.
struct CLoadAudioPluginAction::SGenericEditor {
    Plugin::CGUIConnections connections;
    Plugin::CAudioPluginSkinGUI gui;
    std::unique_ptr<Plugin::CPluginEditor> editor;
};

/// Edits a copy of the map within one gesture of its property, and stores the copy when the edit answers true.
template <class Edit>
bool CLoadAudioPluginAction::EditMappingTable(Edit edit) {
    DataModel::ICaptureCustomProperty* property = m_objects->mappingProperty;
    if (!property)
        return false;
    property->Capture();
    const CParamsMappingTable* current = GetMappingTable();
    CParamsMappingTable copy = current ? *current : CParamsMappingTable();
    const bool store = edit(copy);
    if (store)
        property->SetValue(copy);
    property->Release();
    return store;
}

namespace ActionDetail {

/// Adds an item that runs the function, and answers its index.
int AddItem(GUI::IMenu& menu, const char* title, std::function<void()> function);

/// Opens a grouped change of the host for as long as it lives. Null does nothing.
class CGroupedChange {
public:
    explicit CGroupedChange(Core::ICapture* host) : m_host(host) {
        if (m_host)
            m_host->Capture();
    }
    ~CGroupedChange() {
        if (m_host)
            m_host->Release();
    }
    CGroupedChange(const CGroupedChange&) = delete;
    CGroupedChange& operator=(const CGroupedChange&) = delete;

private:
    Core::ICapture* m_host;
};

/// Clears the flag for as long as it lives.
class CReactingOff {
public:
    explicit CReactingOff(bool& flag) : m_flag(flag), m_previous(std::exchange(flag, false)) {}
    ~CReactingOff() { m_flag = m_previous; }
    CReactingOff(const CReactingOff&) = delete;
    CReactingOff& operator=(const CReactingOff&) = delete;

private:
    bool& m_flag;
    bool m_previous;
};

/// Sets the value as one user change. Null does nothing.
template <class Object, class Value>
void SetInGesture(Object* object, const Value& value) {
    if (!object)
        return;
    object->Capture();
    object->SetValue(value);
    object->Release();
}

inline void SetValueIf(DataModel::ICaptureParam* param, double value) {
    if (param)
        param->SetValue(value);
}

} // namespace ActionDetail

} // namespace Quarx::Audio::PluginHost
