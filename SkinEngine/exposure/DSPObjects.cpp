/*
 * Publishes a plug-in's setup values, parameters, curves, strings, surfaces and custom properties
 * in a skin model, under names that start with "dsp.". The setup values go first, then one family
 * of numbered objects per kind and direction. A name is tested against the target's filter before
 * anything is made for it, so a model holds only what was asked for. The published objects reach
 * the plug-in through timer proxies, and a family member also gets a switch that pauses its own
 * proxy.
 */
#include "SkinEngine/exposure/PluginObjects.h"
#include "audio/layout/LayoutQueries.h"
#include "audio/layout/ProcessInfo.h"
#include "datamodel/proxies/CaptureObjectTimerProxy.h"
#include "datamodel/proxies/CaptureParamTimerProxy.h"
#include "foundation/core/TextFunctions.h"

#include <algorithm>
#include <limits>

namespace Quarx::Audio::Plugin {
namespace {

using namespace DataModel;
using namespace DataModel::Objects;
using AppEngine::ISkinModel;
using Core::CCharString;
using DSP::IIOConfiguration;
using DSP::IProcessInfo;

// Used as the maximum of a count when there is no process info, so that the range excludes no
// count an int32 can hold.
constexpr int kUnknownLimit = std::numeric_limits<int32_t>::max();

// The member pointer selects the input or the output side. The result is the upper end of a
// parameter's range, not the number of channels connected now.
int CountChannels(const IProcessInfo* process, const DSP::IChannelInfos& (IIOConfiguration::*side)() const) {
    return process ? (process->*side)().GetCount() : kUnknownLimit;
}

int CountMostBuses(const IProcessInfo* process, int (*countBuses)(const IIOConfiguration&)) {
    if (!process)
        return kUnknownLimit;
    // Starting from the process's own configuration gives a result even when the list of supported
    // ones is empty. With 1 bus here and 1, 3 and 2 in the list, the result is 3.
    int most = countBuses(*process);
    for (const IIOConfiguration& configuration : process->GetSupportedConfigurations())
        most = std::max(most, countBuses(configuration));
    return most;
}

// A null value or a refused name registers nothing. Otherwise the chain is value, wrapper, proxy,
// model. The maximum is a double for both value types, so it can carry a channel count as well as
// kMaxDouble.
template <class T>
void AddSetupValue(const SExposureTarget& target, const char* name, const Core::TIConstValue<T>* value,
                   const char* title, double maximum, const char* unit = "") {
    if (!value || !target.Wants(name))
        return;
    // The parameter type follows from T: an int value becomes an integer parameter, a double value
    // a real one.
    const CParamInfo info(std::is_integral_v<T> ? kParamTypeInteger : kParamTypeReal, 0, maximum, 0, title, unit);
    auto& wrapper = target.AddWrapper<CConstMTParamWrapper>(info, value, &Core::TIConstValue<T>::GetValue,
                                                            &value->GetValueChangedEvent());
    // AddWrapper has already handed the wrapper to the model, so only the proxy is registered
    // under the name.
    target.model.AddConstParamWithTimerProxy(name, target.CreateProxy<CConstCaptureParamTimerProxy>(wrapper),
                                             target.filter, true);
}

// Only the maxima depend on the process info. Without it the counts are still published, with
// kUnknownLimit as their upper end.
void AddSetupValues(const IPluginGUIConnections& connections, const SExposureTarget& target) {
    constexpr double kMaxDouble = std::numeric_limits<double>::max();
    const IProcessInfo* process = connections.GetProcessInfo();

    AddSetupValue(target, "dsp.sample_rate", connections.GetSampleRate(), "Sample Rate", kMaxDouble, "Hz");
    AddSetupValue(target, "dsp.max_block_size", connections.GetMaxBlockSize(), "Max Block Size", kMaxDouble, "samples");
    AddSetupValue(target, "dsp.connected_inputs_count", connections.GetConnectedInputsCount(), "Connected Audio Inputs",
                  CountChannels(process, &IIOConfiguration::GetInputs));
    AddSetupValue(target, "dsp.connected_outputs_count", connections.GetConnectedOutputsCount(),
                  "Connected Audio Outputs", CountChannels(process, &IIOConfiguration::GetOutputs));
    // The bus limits cover all supported configurations, while the channel limits above come from
    // the process's own one.
    AddSetupValue(target, "dsp.input_busses_count", connections.GetInputBusesCount(), "Audio Input Busses",
                  CountMostBuses(process, DSP::GetInputBusesCount));
    AddSetupValue(target, "dsp.output_busses_count", connections.GetOutputBusesCount(), "Audio Output Busses",
                  CountMostBuses(process, DSP::GetOutputBusesCount));
}

// Writing the switch calls SetPaused on the proxy, not on the plug-in's object. For the object
// "dsp.input0" the switch is "dsp.input0.paused".
void AddPauseSwitch(const SExposureTarget& target, const CCharString& objectName, CBaseTimerProxy& proxy) {
    const CCharString name = objectName + ".paused";
    if (!target.Wants(name))
        return;
    // The wrapper keeps a raw pointer to the proxy, so the proxy must live for as long as the
    // wrapper is connected.
    auto* wrapper = new CParamWrapper(&proxy, &CBaseTimerProxy::IsPaused, &CBaseTimerProxy::SetPaused);
    wrapper->GetInfo().CopyFrom(CParamInfo(kParamTypeBoolean, 0, 1, 0, name));
    target.model.AddDisconnectableParam(name, wrapper, target.filter, true);
}

// The choice is made at compile time, so the infos of curves, strings and the like need no
// GetType(). Only the exact static type IConstParamInfo is examined; another type counts as no
// trigger.
template <class Info>
bool IsTrigger(const Info& info) {
    if constexpr (std::is_same_v<Info, IConstParamInfo>)
        return info.GetType() == kParamTypeTrigger;
    else
        return false;
}

/// Registers a proxy of each source with the model's operation `add`, as `<prefix>0`, `<prefix>1` and so on.
template <class Proxy, class Sources, class Add>
void AddFamily(const SExposureTarget& target, const char* prefix, Sources* sources, Add add) {
    // A null list registers nothing, because the pointer is tested before GetCount() is called.
    for (int index = 0; sources && index < sources->GetCount(); ++index) {
        const CCharString name = CCharString(prefix) + Core::IntToString(index);
        // A refused name skips its pause switch as well. The index still advances, so "dsp.input2"
        // is the third source even when the first two were refused.
        if (!target.Wants(name))
            continue;

        Proxy* proxy = target.CreateProxy<Proxy>((*sources)[index]);
        (target.model.*add)(name, proxy, target.filter, true);
        // A proxy that is no ICapture runs neither command when it changes. A trigger parameter
        // runs the change command but not the edit command.
        if constexpr (std::is_base_of_v<Core::ICapture, Proxy>)
            target.ReportChanges(*proxy, !IsTrigger(proxy->GetInfo()));
        // Outside the compile-time branch, so read-only objects can be paused too.
        AddPauseSwitch(target, name, *proxy);
    }
}

} // namespace

void AddDSPObjects(const IPluginGUIConnections& connections, const SExposureTarget& target) {
    AddSetupValues(connections, target);

    AddFamily<CCaptureParamTimerProxy>(target, "dsp.input", connections.GetInputParams(),
                                       &ISkinModel::AddParamWithTimerProxy);
    AddFamily<CConstCaptureParamTimerProxy>(target, "dsp.output", connections.GetOutputParams(),
                                            &ISkinModel::AddConstParamWithTimerProxy);
    AddFamily<CConstCaptureParamTimerProxy>(target, "dsp.private_output", connections.GetPrivateOutputParams(),
                                            &ISkinModel::AddConstParamWithTimerProxy);
    // The number follows the prefix directly, so "dsp.input0" and "dsp.input_curve0" cannot clash.
    // A new family needs a prefix that keeps this true.
    AddFamily<TTimerProxyOf<ICaptureCurve>>(target, "dsp.input_curve", connections.GetInputCurves(),
                                            &ISkinModel::AddCurveWithTimerProxy);
    AddFamily<TConstTimerProxyOf<ICaptureCurve>>(target, "dsp.output_curve", connections.GetOutputCurves(),
                                                 &ISkinModel::AddConstCurveWithTimerProxy);
    AddFamily<TTimerProxyOf<ICaptureString>>(target, "dsp.input_string", connections.GetInputStrings(),
                                             &ISkinModel::AddStringWithTimerProxy);
    AddFamily<TConstTimerProxyOf<ICaptureString>>(target, "dsp.output_string", connections.GetOutputStrings(),
                                                  &ISkinModel::AddConstStringWithTimerProxy);
    AddFamily<TTimerProxyOf<ICaptureSurface>>(target, "dsp.input_surface", connections.GetInputSurfaces(),
                                              &ISkinModel::AddSurfaceWithTimerProxy);
    AddFamily<TConstTimerProxyOf<ICaptureSurface>>(target, "dsp.output_surface", connections.GetOutputSurfaces(),
                                                   &ISkinModel::AddConstSurfaceWithTimerProxy);
    AddFamily<TTimerProxyOf<ICaptureCustomProperty>>(target, "dsp.input_property",
                                                     connections.GetInputCustomProperties(),
                                                     &ISkinModel::AddCustomPropertyWithTimerProxy);
    AddFamily<TConstTimerProxyOf<ICaptureCustomProperty>>(target, "dsp.output_property",
                                                          connections.GetOutputCustomProperties(),
                                                          &ISkinModel::AddConstCustomPropertyWithTimerProxy);
}

} // namespace Quarx::Audio::Plugin
