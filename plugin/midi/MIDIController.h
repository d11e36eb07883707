#pragma once

#include "audio/connections/MIDIController.h"
#include "audio/connections/PluginGUIConnections.h"
#include "audio/midi/MIDIEvent.h"
#include "plugin/midi/LiveCCSettings.h"

#include <vector>

namespace Quarx::Audio::Plugin {

class CAudioPluginDefaultSettings;

/// Moves parameters by controllers, and controllers by output parameters.
class CMIDIController : public virtual IMIDIController {
public:
    /// The global settings are borrowed; they have a setting for each parameter.
    explicit CMIDIController(const CAudioPluginDefaultSettings& defaults);

    const IConstMIDICCSettings& GetInputCCSettings() const override { return m_inputs.GetList(); }
    IMIDICCSettings& GetInputCCSettings() override { return m_inputs.GetList(); }
    const IConstMIDICCSettings& GetOutputCCSettings() const override { return m_outputs.GetList(); }
    IMIDICCSettings& GetOutputCCSettings() override { return m_outputs.GetList(); }
    const IConstMIDICCMessage& GetLastCCMessage() const override { return m_lastMessage; }

    /// [audio] Once after a block's events, when they held a control change.
    void SetLastCCMessage(const IConstMIDICCMessage& message) { m_lastMessage.Set(message, true); }

    CLiveCCSettings& GetInputs() { return m_inputs; }
    CLiveCCSettings& GetOutputs() { return m_outputs; }

    /// [audio] Sets each parameter that is tied to the controller, inside a gesture.
    void ApplyControlChange(const IConstMIDICCMessage& message, IInputParams& params) const;

    /// [audio] False when the output is not tied to a controller, or would send what it sent last.
    bool FillControlChange(int output, const DataModel::Objects::IConstParamInfo& info, double value,
                           MIDI::IMIDIEvent& event);

private:
    CLiveCCSettings m_inputs;
    CLiveCCSettings m_outputs;
    CMIDICCMessage m_lastMessage;
    std::vector<int> m_lastSent;
};

} // namespace Quarx::Audio::Plugin
