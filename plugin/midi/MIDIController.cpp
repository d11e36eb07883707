/*
 * Translates between control change messages and parameter values in both directions. An incoming
 * message is checked against each input setting, and a match moves the parameter of the same
 * index. An outgoing value is scaled to 0 to 127 and fills an event only if it differs from the
 * last one remembered for that output.
 */
#include "plugin/midi/MIDIController.h"

#include "audio/midi/EventFields.h"
#include "plugin/settings/AudioPluginDefaultSettings.h"

#include <algorithm>
#include <utility>

namespace Quarx::Audio::Plugin {
namespace {

constexpr int kMaxValue = 127;
// Outside 0 to 127, so that even a first value of 0 counts as a change.
constexpr int kNothingSent = -1;
constexpr int kControlChangeLength = 3;

bool ListensTo(const IMIDICCSetting& setting, const IConstMIDICCMessage& message) {
    const int channel = setting.GetChannel();
    return setting.IsMIDIEnabled() && setting.GetType() == IMIDICCSetting::kTypeCC &&
           setting.GetNumber() == message.GetController() &&
           (channel == IMIDICCSetting::kAnyChannel || channel == message.GetChannel());
}

/// A gesture of the user's that is under way goes on.
void SetInsideGesture(DataModel::ICaptureParam& param, double value) {
    // Read before `Capture`, since afterwards it could not tell the user's gesture from this one.
    const bool wasCaptured = param.IsCaptured();
    param.Capture();
    param.SetValue(value);
    if (!wasCaptured)
        param.Release();
}

} // namespace

CMIDIController::CMIDIController(const CAudioPluginDefaultSettings& defaults)
    : m_inputs(defaults.GetInputCCList(), defaults.GetInputCCSettingsChangedEvent()),
      m_outputs(defaults.GetOutputCCList(), defaults.GetOutputCCSettingsChangedEvent()),
      m_lastSent(m_outputs.GetList().GetCount(), kNothingSent) {
}

void CMIDIController::ApplyControlChange(const IConstMIDICCMessage& message, IInputParams& params) const {
    const IConstMIDICCSettings& settings = m_inputs.GetList();
    // The cast keeps the fraction: 64 gives about 0.504, where integer division would give 0 for
    // everything below 127.
    const double position = static_cast<double>(message.GetValue()) / kMaxValue;
    // The loop goes on after a match, so one controller can move several parameters. `params`
    // needs an entry for each setting that matches.
    for (int index = 0; index < settings.GetCount(); ++index) {
        if (ListensTo(settings[index], message))
            SetInsideGesture(params[index],
                             MapPositionToParamValue(params[index].GetInfo(), settings[index], position));
    }
}

bool CMIDIController::FillControlChange(int output, const DataModel::Objects::IConstParamInfo& info, double value,
                                        MIDI::IMIDIEvent& event) {
    const IMIDICCSetting& setting = m_outputs.GetList()[output];
    if (!setting.IsMIDIEnabled())
        return false;

    const double position = MapParamValueToPosition(info, setting, value);
    // Adding 0.5 rounds to the nearest step: position 0.5 gives 63.5, then 64. Position 1 gives
    // 127.5, cut to 127, and the minimum catches positions above 1.
    const int controllerValue = std::min(static_cast<int>(position * kMaxValue + 0.5), kMaxValue);
    // Compares and remembers in one step, so the caller has to send the event when this returns
    // true; the same value will not fill another.
    if (std::exchange(m_lastSent[output], controllerValue) == controllerValue)
        return false;

    event.SetLength(kControlChangeLength);
    event.SetTime(0);
    MIDI::SetEventType(event, MIDI::kControlChange);
    // "Any channel" means nothing for an output, and would leave the event on whichever it had before.
    MIDI::SetEventChannel(event, std::max(setting.GetChannel(), 1));
    MIDI::SetEventData1(event, setting.GetNumber());
    MIDI::SetEventData2(event, controllerValue);
    return true;
}

} // namespace Quarx::Audio::Plugin
