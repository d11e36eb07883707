/*
 * Publishes the MIDI controller settings of a plug-in's parameters, and the last controller
 * message, under names that start with "midi.". Each setting becomes a group of parameters
 * described by the rows of one table, which supply the name suffixes, the range, the getter and
 * the setter. A write goes through the row's setter into the setting and runs the command of its
 * direction if the stored value changed. The last message is read-only and is shared by its two
 * fields through a single timer proxy.
 */
#include "SkinEngine/exposure/PluginObjects.h"
#include "audio/connections/MIDIController.h"
#include "audio/control/ConstMIDICCMessageTimerProxy.h"
#include "datamodel/info/EnumToText.h"
#include "datamodel/proxies/CaptureParamTimerProxy.h"
#include "foundation/core/TextFunctions.h"
#include "foundation/runtime/DynamicObject.h"

#include <algorithm>
#include <cmath>

namespace Quarx::Audio::Plugin {
namespace {

using namespace DataModel;
using namespace DataModel::Objects;
using Core::CCharString;

// Lower end for the channel of a received message. The channel of a setting starts at 0 instead,
// and defaults to kAnyChannel.
constexpr int kFirstChannel = 1;
constexpr int kMaxChannel = 16;
constexpr int kMaxController = 127;
constexpr int kDefaultController = 65;

/// One of the objects that a controller setting is published as.
struct SSettingField {
    // Follows the index in the object's name, as in "midi.input0" + ".cc".
    const char* suffix;
    // Follows the parameter's name in the title: "Gain" becomes "Gain CC".
    const char* titleSuffix;
    // Receives the plug-in's parameter because the two bounds take their range from it; the other
    // rows ignore it.
    CParamInfo (*describe)(const IConstParamInfo& parameter);
    // Getter and setter use double for every field, so that one pair of lambdas can serve
    // integers, switches and bounds.
    double (*get)(const IMIDICCSetting& setting);
    void (*set)(IMIDICCSetting& setting, double value);
};

// The name stays empty here, because AddSettingField sets it afterwards.
template <int Maximum, int Default>
CParamInfo DescribeWholeNumber(const IConstParamInfo&) {
    return CParamInfo(kParamTypeInteger, 0, Maximum, Default, "", "", "", new CParamValueToText("%.0f"));
}

// A bound lies in the range of the parameter it limits: for a parameter from 0 to 10, both ".min"
// and ".max" run from 0 to 10.
CParamInfo DescribeBound(const IConstParamInfo& parameter) {
    return parameter;
}

CParamInfo DescribeSwitch(const IConstParamInfo&) {
    return CParamInfo(kParamTypeBoolean, 0, 1, 0, "", "", "", new CEnumToText("Off;On"));
}

template <auto Getter>
double GetField(const IMIDICCSetting& setting) {
    return (setting.*Getter)();
}

// NaN is dropped and the rest clamped before the cast, since casting NaN or an out-of-range double
// to int is undefined. For ".cc", 200 is stored as 127, and 64.7 as 64.
template <auto Setter, int Maximum>
void SetWholeNumber(IMIDICCSetting& setting, double value) {
    if (!std::isnan(value))
        (setting.*Setter)(static_cast<int>(std::clamp<double>(value, 0, Maximum)));
}

/// A state with an infinite bound would be refused as damaged when it is read back.
template <auto Setter>
void SetBound(IMIDICCSetting& setting, double value) {
    // NaN is dropped as well, and the setting then keeps its old bound. Finite values are passed
    // on without clamping.
    if (std::isfinite(value))
        (setting.*Setter)(value);
}

void SetSwitch(IMIDICCSetting& setting, double value) {
    setting.SetMIDIEnabled(ToOwnerValue<bool>(value));
}

// The lambdas in AddSettingField keep references to these rows, so the table must have static
// storage. A new row adds a parameter to every setting.
constexpr SSettingField kSettingFields[] = {
    {".channel", " Channel", DescribeWholeNumber<kMaxChannel, IMIDICCSetting::kAnyChannel>,
     GetField<&IMIDICCSetting::GetChannel>, SetWholeNumber<&IMIDICCSetting::SetChannel, kMaxChannel>},
    {".cc", " CC", DescribeWholeNumber<kMaxController, kDefaultController>, GetField<&IMIDICCSetting::GetNumber>,
     SetWholeNumber<&IMIDICCSetting::SetNumber, kMaxController>},
    {".min", " min", DescribeBound, GetField<&IMIDICCSetting::GetMin>, SetBound<&IMIDICCSetting::SetMin>},
    {".max", " max", DescribeBound, GetField<&IMIDICCSetting::GetMax>, SetBound<&IMIDICCSetting::SetMax>},
    {".enabled", " Enabled", DescribeSwitch, GetField<&IMIDICCSetting::IsMIDIEnabled>, SetSwitch},
};

// The wrapper's lambdas refer to the setting, which must therefore stay alive while the wrapper is
// connected.
void AddSettingField(const SExposureTarget& target, const char* name, const SSettingField& field,
                     IMIDICCSetting& setting, const IConstParamInfo& parameter, Core::ICommand* writeCommand) {
    const auto get = [&field, &setting] { return field.get(setting); };
    const auto set = [&field, &setting, writeCommand](double value) {
        const double before = field.get(setting);
        field.set(setting, value);
        // Comparing what the setting returns, not what was written, ignores writes without effect:
        // 200 written to a ".cc" that holds 127 runs nothing. Changes from the plug-in's side do
        // not pass through here, so they never run this command.
        if (writeCommand && field.get(setting) != before)
            writeCommand->Execute();
    };

    CParamInfo info = field.describe(parameter);
    info.SetName(CCharString(parameter.GetName()) + field.titleSuffix);
    // The setting's change event is passed along so that changes made elsewhere reach the proxy
    // too. All fields of a setting share that event.
    auto& wrapper = target.AddWrapper<CMTParamWrapper>(info, get, set, OwnerEvents{&setting.GetChangeEvent()});
    auto* proxy = target.CreateProxy<CCaptureParamTimerProxy>(wrapper);
    target.model.AddParamWithTimerProxy(name, proxy, target.filter, true);
    target.ReportChanges(*proxy, true);
}

template <class Params>
void AddSettings(const SExposureTarget& target, const char* prefix, IMIDICCSettings& settings, const Params* params,
                 Core::ICommand* writeCommand) {
    // Settings and parameters are paired by index and the surplus of either is left out: 8
    // settings and 5 parameters give 5 pairs. Null parameters give none.
    const int count = params ? std::min(settings.GetCount(), params->GetCount()) : 0;
    for (int index = 0; index < count; ++index) {
        for (const SSettingField& field : kSettingFields) {
            const CCharString name = CCharString(prefix) + Core::IntToString(index) + field.suffix;
            if (target.Wants(name))
                AddSettingField(target, name, field, settings[index], (*params)[index].GetInfo(), writeCommand);
        }
    }
}

void AddMessageField(const SExposureTarget& target, const char* name, const IConstMIDICCMessage& message,
                     int (IConstMIDICCMessage::*getter)() const, const char* title, int minimum, int maximum) {
    if (!target.Wants(name))
        return;
    // No further timer proxy is needed, because the message passed in is one already.
    auto* wrapper = new CConstParamWrapper(&message, getter, &message.GetChangeEvent());
    wrapper->GetInfo().CopyFrom(CParamInfo(kParamTypeInteger, minimum, maximum, minimum, title));
    target.model.AddDisconnectableConstParam(name, wrapper, target.filter, true);
}

void AddLastMessage(const SExposureTarget& target, const IConstMIDICCMessage& source) {
    AppEngine::ISkinModel& model = target.model;
    // The timer provider is dereferenced, so the model must have one here. The model owns the
    // proxy, which both fields below read.
    auto& message = model.Own(std::make_unique<CConstMIDICCMessageTimerProxy>(source, *model.GetTimerProvider()));

    // Nothing refers to this entry: it is there for the MODEL element to set the period.
    auto entry = std::make_unique<Runtime::CDynamicObject>();
    // The model already owns the message, so the entry must not own it too.
    entry->AddInterface<Core::IRefreshTime>(&message, false);
    model.GetObjects().AddEntry("midi.last_message", entry.release(), true);

    AddMessageField(target, "midi.last_message.channel", message, &IConstMIDICCMessage::GetChannel, "Channel",
                    kFirstChannel, kMaxChannel);
    AddMessageField(target, "midi.last_message.cc", message, &IConstMIDICCMessage::GetController, "CC", 0,
                    kMaxController);
}

} // namespace

void AddMIDIObjects(const IPluginGUIConnections& connections, const SExposureTarget& target,
                    Core::ICommand* inputCommand, Core::ICommand* outputCommand) {
    IMIDIController* controller = connections.GetMIDIController();
    if (!controller)
        return;
    AddLastMessage(target, controller->GetLastCCMessage());
    // Settings and parameters of the same direction must go together, since they are matched by
    // index.
    AddSettings(target, "midi.input", controller->GetInputCCSettings(), connections.GetInputParams(), inputCommand);
    AddSettings(target, "midi.output", controller->GetOutputCCSettings(), connections.GetOutputParams(), outputCommand);
}

} // namespace Quarx::Audio::Plugin
