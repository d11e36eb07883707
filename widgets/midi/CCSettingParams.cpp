/*
 * Exposes the fields of a MIDI controller setting as parameters that controls can bind to. Each
 * wrapper reads and writes the setting through a getter and a setter, so no second copy of the
 * values is kept here. The constructor first binds the wrappers and then gives each its range and
 * default.
 */
#include "widgets/midi/CCSettingParams.h"

#include "audio/control/MIDICCSetting.h"
#include "widgets/forms/Switches.h"

namespace Quarx::Audio::Plugin {
namespace {

using namespace DataModel::Objects;
using DataModel::CParamWrapper;
using Setting = IMIDICCSetting;

constexpr int kFirstChannel = 1;
constexpr int kMaxChannel = 16;
constexpr int kMaxController = 127;

CParamWrapper Wrap(Setting& setting, auto getter, auto setter, Core::IEventProvider* changed) {
    // A null `changed` is allowed; the wrapper then has no outside event to follow.
    return CParamWrapper(&setting, getter, setter, nullptr, nullptr, changed);
}

CParamInfo MakeLimitInfo(const IConstParamInfo& param, const std::string& prefix, double defaultValue) {
    // Starting from a copy keeps the range and unit of the controlled parameter; only the name and
    // default are replaced. For "Cutoff" the prefix "Min " gives "Min Cutoff".
    CParamInfo limit(param);
    limit.SetName((prefix + param.GetName()).c_str());
    limit.SetDefault(defaultValue);
    return limit;
}

} // namespace

CParamInfo MakeChannelInfo(bool isOutput) {
    // The lowest channel is also the default: an input starts at any channel, an output at 1.
    const int lowest = isOutput ? kFirstChannel : Setting::kAnyChannel;
    return CParamInfo(kParamTypeInteger, lowest, kMaxChannel, lowest);
}

CParamInfo MakeControllerInfo(int defaultController) {
    return CParamInfo(kParamTypeInteger, 0, kMaxController, defaultController);
}

CParamInfo MakeResponseInfo() {
    // The value is an index into the list of curves, so the last valid one is the count less one.
    return CParamInfo(kParamTypeInteger, 0, kCurveCount - 1, static_cast<int>(kCurveLinear));
}

SCCSettingParams::SCCSettingParams(Setting& setting, const IConstParamInfo& info, bool isOutput,
                                   Core::IEventProvider* changed)
    : automationEnabled(Wrap(setting, &Setting::IsAutomationEnabled, &Setting::SetAutomationEnabled, changed)),
      midiEnabled(Wrap(setting, &Setting::IsMIDIEnabled, &Setting::SetMIDIEnabled, changed)),
      channel(Wrap(setting, &Setting::GetChannel, &Setting::SetChannel, changed)),
      number(Wrap(setting, &Setting::GetNumber, &Setting::SetNumber, changed)),
      curve(Wrap(setting, &Setting::GetCurve, &Setting::SetCurve, changed)),
      min(Wrap(setting, &Setting::GetMin, &Setting::SetMin, changed)),
      max(Wrap(setting, &Setting::GetMax, &Setting::SetMax, changed)) {
    automationEnabled.GetInfo().CopyFrom(DataModel::GUIWidgets::MakeSwitchInfo());
    midiEnabled.GetInfo().CopyFrom(DataModel::GUIWidgets::MakeSwitchInfo());
    channel.GetInfo().CopyFrom(MakeChannelInfo(isOutput));
    number.GetInfo().CopyFrom(MakeControllerInfo());
    curve.GetInfo().CopyFrom(MakeResponseInfo());
    // By default the limits span the parameter's whole range: for one from 20 to 500, Min starts
    // at 20 and Max at 500.
    min.GetInfo().CopyFrom(MakeLimitInfo(info, "Min ", info.GetMin()));
    max.GetInfo().CopyFrom(MakeLimitInfo(info, "Max ", info.GetMax()));
}

} // namespace Quarx::Audio::Plugin
