// Mapping hosted parameters to the host's controls: the table, learn mode, and the controls that follow.

#include "gui/macos/MessageBox.h"
#include "hosting/action/ActionObjects.h"
#include "hosting/action/ParameterListeners.h"
#include "hosting/tables/ParamsMappingTable.h"

#include <algorithm>

namespace Quarx::Audio::PluginHost {

using namespace ActionDetail;
using Entry = CParamsMappingTable::PluginParamIndex;

namespace {

bool IsFree(const Entry& entry) {
    return entry.pluginPropIndex == CParamsMappingTable::kUnmapped ||
           entry.paramIndex == CParamsMappingTable::kUnmapped;
}

void ClearEntry(Entry& entry) {
    entry.pluginPropIndex = CParamsMappingTable::kUnmapped;
    entry.paramIndex = CParamsMappingTable::kUnmapped;
}

} // namespace

bool CLoadAudioPluginAction::MapParameter(CParamsMappingTable& table, int paramIndex) {
    CParamsMappingTable::Entries& entries = table.GetEntries();
    const int slot = m_propertyIndex;
    if (paramIndex == -1) {
        for (Entry& entry : entries) {
            if (entry.pluginPropIndex == slot)
                ClearEntry(entry);
        }
        return true;
    }

    bool removed = false;
    int chosen = -1;
    for (int i = 0; i < std::ssize(entries); ++i) {
        Entry& entry = entries[i];
        if (entry.pluginPropIndex == slot && entry.paramIndex == paramIndex) {
            ClearEntry(entry);
            removed = true;
        } else if (entry.pluginPropIndex != slot && chosen == -1 && IsFree(entry)) {
            chosen = i;
        }
    }
    if (removed)
        return true;
    if (chosen == -1) {
        if (std::ssize(entries) >= std::ssize(m_objects->controls))
            return false;
        chosen = static_cast<int>(entries.size());
        entries.emplace_back();
    }
    entries[chosen] = Entry(slot, paramIndex);
    SyncControl(chosen, paramIndex);
    return true;
}

void CLoadAudioPluginAction::SyncControl(int control, int paramIndex) {
    const SResolved& o = *m_objects;
    if (control >= std::ssize(o.controls) || !o.controls[control] || !IsConfigured() || paramIndex < 0 ||
        paramIndex >= GetParamCount())
        return;
    DataModel::ICaptureParam& hosted = GetProcessor()->GetParams()[paramIndex];
    DataModel::ICaptureParam& target = *o.controls[control];
    const double position = hosted.GetInfo().GetPositionMapper().ValueToPosition(hosted.GetValue());
    SetInGesture(&target, target.GetInfo().GetPositionMapper().PositionToValue(position));
    if (o.message) {
        Core::CCharString text = hosted.GetInfo().GetName();
        text += " mapped to ";
        text += target.GetInfo().GetName();
        SetMessage(text);
    }
}

bool CLoadAudioPluginAction::ChangeParamMapping(int paramIndex) {
    return EditMappingTable([&](CParamsMappingTable& table) { return MapParameter(table, paramIndex); });
}

void CLoadAudioPluginAction::ToggleParamMapping(int paramIndex) {
    if (!m_objects->mappingProperty)
        return;
    if (!ChangeParamMapping(paramIndex))
        ShowError("Could not map parameter: all controls are already assigned.", "Parameter Mapping Failed");
}

void CLoadAudioPluginAction::MapAllParams() {
    EditMappingTable([&](CParamsMappingTable& table) {
        MapParameter(table, -1);
        bool complete = true;
        if (m_objects->pluginProperty && m_propertyIndex != -1 && IsConfigured()) {
            for (int param = 0; complete && param < GetParamCount(); ++param)
                complete = MapParameter(table, param);
        }
        if (!complete) {
            if (m_objects->message)
                SetMessage("Not enough controls for all parameters.");
            else if (m_objects->skinWindow)
                GUI::MessageBox::ShowWarning(GetOwnerView(),
                                             "All parameters could not be mapped: not enough controls available.",
                                             "Not Enough Controls for All Parameters");
        }
        return true;
    });
}

void CLoadAudioPluginAction::ToggleLearnMode() {
    m_learnMode = !m_learnMode;
    if (m_learnMode)
        BuildLearners();
    else
        ReleaseLearners();
}

void CLoadAudioPluginAction::BuildLearners() {
    if (!m_learners.empty() || !m_objects->pluginProperty || !m_objects->mappingProperty || m_propertyIndex == -1 ||
        !IsLoaded())
        return;
    const int count = GetParamCount();
    std::vector<bool> mapped(count, false);
    if (const CParamsMappingTable* table = GetMappingTable()) {
        for (const Entry& entry : table->GetEntries()) {
            if (entry.pluginPropIndex == m_propertyIndex && entry.paramIndex >= 0 && entry.paramIndex < count)
                mapped[entry.paramIndex] = true;
        }
    }
    Containers::IVector<DataModel::ICaptureParam>& params = GetProcessor()->GetParams();
    m_learners.reserve(count);
    for (int index = 0; index < count; ++index)
        m_learners.push_back(std::make_unique<CParamLearner>(*this, params[index], index, !mapped[index]));
}

void CLoadAudioPluginAction::ReleaseLearners() {
    // Deleted at once: what their parameters queued for them does nothing once they are gone.
    for (const auto& learner : m_learners)
        learner->Disconnect();
    m_learners.clear();
}

void CLoadAudioPluginAction::RebuildMappedParameters() {
    ReleaseMappedParameters();
    const SResolved& o = *m_objects;
    const CParamsMappingTable* table = GetMappingTable();
    if (!o.pluginProperty || m_propertyIndex == -1 || !IsLoaded() || !table)
        return;
    Containers::IVector<DataModel::ICaptureParam>& params = GetProcessor()->GetParams();
    const int count = params.GetCount();
    const auto& entries = table->GetEntries();
    const int considered = static_cast<int>(std::min(entries.size(), o.controls.size()));
    for (int i = 0; i < considered; ++i) {
        const Entry& entry = entries[i];
        if (entry.pluginPropIndex != m_propertyIndex || entry.paramIndex < 0 || entry.paramIndex >= count ||
            !o.controls[i])
            continue;
        DataModel::ICaptureParam& hosted = params[entry.paramIndex];
        auto& mapped =
            m_mappedParameters.emplace_back(std::make_unique<CMappedParameter>(hosted, *o.controls[i], m_invoker));
        if (hosted.IsCaptured())
            mapped->OnCaptureBegin();
        for (const auto& learner : m_learners) {
            if (learner->GetIndex() == entry.paramIndex)
                learner->SetArmed(false);
        }
        if (i < std::ssize(o.controlNames))
            SetInGesture(o.controlNames[i], hosted.GetInfo().GetName());
        if (i < std::ssize(o.controlsEnabled) && !m_attributes.mappingEnabledParamIds[i].IsEmpty())
            SetInGesture(o.controlsEnabled[i], 1.0);
    }
}

void CLoadAudioPluginAction::ReleaseMappedParameters() {
    for (const auto& learner : m_learners)
        learner->SetArmed(true);
    for (const auto& mapped : m_mappedParameters)
        mapped->Disconnect();
    m_mappedParameters.clear();
}

void CLoadAudioPluginAction::SetMessage(const char* text) {
    SetInGesture(m_objects->message, text);
}

void CLoadAudioPluginAction::ShowError(const char* text, const char* title) const {
    if (m_objects->skinWindow)
        GUI::MessageBox::ShowError(GetOwnerView(), text, title);
}

} // namespace Quarx::Audio::PluginHost
