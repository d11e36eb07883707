/*
 * Drives a hosted VST 3 plug-in's audio side, from finding its bus layouts to rendering blocks.
 * Construction probes which speaker arrangements the plug-in accepts and keeps a bus record beside
 * each resulting configuration. `Init` picks one of those records, activates the buses and points
 * them at the channel buffers; `Process` then gathers parameter changes, renders the block in
 * slices and copies the result out. `m_processContext` carries the transport from slice to slice,
 * and `m_lastSentValues` tells which parameter changes are still to be delivered.
 * `ReleaseInterfaces` ends it all, after which the calls that need the plug-in return early.
 */
#include "hosting/vst3/VST3AudioProcessor.h"

#include "audio/TransportInfo.h"
#include "audio/layout/LayoutQueries.h"
#include "audio/midi/EventFields.h"
#include "audio/streams/EmptyStream.h"
#include "audio/streams/StreamFunctions.h"
#include "hosting/log/HostingLog.h"
#include "hosting/vst3/VST3Bounds.h"
#include "platform/vst3/Guard.h"
#include "platform/vst3/StringConvert.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace Quarx::Audio::VST3Host {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

/// What a plug-in answers when it does not take a call. One that does not implement the call has nothing to refuse.
bool IsRefusal(tresult result) {
    return result != kResultOk && result != kNotImplemented;
}

// Indexed by channel count. Each entry has as many bits set as its index, such as 0x107 with four
// bits at index 4, and a changed entry must keep to that: `CountChannels` gets the channel count
// back from the bits.
constexpr std::array<SpeakerArrangement, 15> kNamedArrangements = {
    0x0, 0x80000, 0x3, 0x7, 0x107, 0x37, 0x3F, 0x13F, 0xFF, 0x2D037, 0x2D03F, 0x2D83F, 0x2F83F, 0x2FE37, 0x2FE3F};
constexpr int kSurroundChannels = 24;
constexpr SpeakerArrangement kSurroundArrangement = 0x7307FFFF;
constexpr double kNanosecondsPerSecond = 1e9;
constexpr int kMIDIChannels = 16;
constexpr double kMIDIDataMaximum = 127;

// An exponent of 0 gives 1, so a plug-in without buses is still probed once.
int PowerOf(int base, int exponent) {
    int result = 1;
    for (int step = 0; step < exponent; ++step)
        result *= base;
    return result;
}

bool IsListed(const DSP::CProcessInfo::Configurations& configurations, const DSP::IIOConfiguration& candidate) {
    for (const DSP::CIOConfiguration& configuration : configurations) {
        if (configuration == candidate)
            return true;
    }
    return false;
}

// Clamps before it rounds to the nearest step: 0.5 becomes 63.5 + 0.5 = 64, and anything above 1
// becomes 127.
int ToDataByte(double value) {
    return static_cast<int>(std::clamp(value * kMIDIDataMaximum, 0.0, kMIDIDataMaximum) + 0.5);
}

} // namespace

// The change lists take their size from `m_params`, so `m_params` has to be declared before them
// in the class.
CVST3AudioProcessor::CVST3AudioProcessor(Vst::IAudioProcessor* processor, IComponent* component,
                                         IEditController* controller)
    : m_params(controller), m_processor(TPtr<Vst::IAudioProcessor>::Share(processor)),
      m_controller(TPtr<IEditController>::Share(controller)), m_component(TPtr<IComponent>::Share(component)),
      m_inputEvents(new EventList(PluginHost::kMaxMIDIEvents)),
      m_outputEvents(new EventList(PluginHost::kMaxMIDIEvents)),
      m_inputChanges(new ParameterChanges(m_params.GetParamCount())),
      m_outputChanges(new ParameterChanges(m_params.GetParamCount())) {
    if (m_component && m_processor)
        DiscoverIOConfigurations();
    m_bypassParameter = FindBypassParameter();
    // The values of this moment count as sent, so the first block carries only what changes after
    // construction.
    for (int index = 0; index < m_params.GetParamCount(); ++index)
        m_lastSentValues.push_back(m_params.GetNormalizedValue(index));
    m_clock.Start();
}

CVST3AudioProcessor::~CVST3AudioProcessor() {
    ReleaseInterfaces();
}

int CVST3AudioProcessor::GetTailSize() const {
    return m_processor ? static_cast<int>(AskPlugin(uint32{0}, m_processor, &Vst::IAudioProcessor::getTailSamples)) : 0;
}

int CVST3AudioProcessor::GetLatency() const {
    if (!m_processor)
        return 0;
    // A latency past the largest count is as long as a count can say, not a negative one.
    const uint32 frames = AskPlugin(uint32{0}, m_processor, &Vst::IAudioProcessor::getLatencySamples);
    return static_cast<int>(std::min<uint32>(frames, std::numeric_limits<int>::max()));
}

// An index outside the list is ignored.
void CVST3AudioProcessor::SetParamValue(int index, double value) {
    if (index >= 0 && index < m_params.GetCount())
        m_params.GetAdapter(index).SetValueSilently(value);
}

// A plug-in with a bypass parameter does the bypassing itself, and `Process` then leaves the delay
// path alone. The base is told in both cases, but its flag decides `IsBypassed` only when there is
// no such parameter or no controller.
void CVST3AudioProcessor::SetBypass(bool bypass) {
    if (m_bypassParameter >= 0 && m_controller) {
        const double value = bypass ? 1.0 : 0.0;
        CallPlugin(m_controller, &IEditController::setParamNormalized, m_params.GetParamId(m_bypassParameter), value);
        // The audio side learns of it with the next block, as of any other parameter.
        m_params.SetNormalizedValue(m_bypassParameter, value);
    }
    CHostedAudioProcessor::SetBypass(bypass);
}

// Asks the controller rather than remembering what `SetBypass` was given, so a switch made within
// the plug-in is seen too. Values above 0.5 mean bypassed.
bool CVST3AudioProcessor::IsBypassed() const {
    if (m_bypassParameter >= 0 && m_controller)
        return AskPlugin(ParamValue{0}, m_controller, &IEditController::getParamNormalized,
                         m_params.GetParamId(m_bypassParameter)) > 0.5;
    return CHostedAudioProcessor::IsBypassed();
}

void CVST3AudioProcessor::RefreshParamValues() {
    m_params.RefreshValues();
    // The refreshed values count as sent; otherwise `CollectParameterChanges` would hand them back
    // to the plug-in as changes with the next block.
    for (int index = 0; index < m_params.GetParamCount(); ++index)
        m_lastSentValues[index] = m_params.GetNormalizedValue(index);
}

// Works down in the order that VST 3 asks for: processing stops, the component is deactivated, and
// only then are the references dropped. A second call finds null pointers and a cleared
// `m_active`, and so makes no further calls to the component.
void CVST3AudioProcessor::ReleaseInterfaces() {
    // A plug-in is never terminated while it is still processing.
    Stop();
    // `m_active` is cleared in the same step, so the plug-in is deactivated once for each
    // successful activation.
    if (m_component && std::exchange(m_active, false))
        CallPlugin(m_component, &IComponent::setActive, false);
    m_params.Detach();
    m_processor.Reset();
    m_component.Reset();
    m_controller.Reset();
}

void CVST3AudioProcessor::OnStartedChanged(bool started) {
    // The processor is null once the interfaces are released, and a stop that comes after that has
    // nobody to tell.
    if (m_processor)
        CallPlugin(m_processor, &Vst::IAudioProcessor::setProcessing, started);
}

// Counts without a named arrangement take the lowest bits, one for each channel: 16 gives (1 <<
// 16) - 1 = 0xFFFF. From 64 on all bits are set, because shifting a 64-bit value by 64 or more is
// undefined. Negative counts give the empty arrangement.
SpeakerArrangement CVST3AudioProcessor::GetArrangement(int channels) {
    if (channels >= 0 && channels < static_cast<int>(kNamedArrangements.size()))
        return kNamedArrangements[channels];
    if (channels == kSurroundChannels)
        return kSurroundArrangement;
    if (channels >= 64)
        return ~SpeakerArrangement{0};
    return channels > 0 ? (SpeakerArrangement{1} << channels) - 1 : 0;
}

// Each speaker is one bit, so this undoes `GetArrangement` for counts from 0 to 64.
int CVST3AudioProcessor::CountChannels(SpeakerArrangement arrangement) {
    return std::popcount(arrangement);
}

// Configurations

void CVST3AudioProcessor::DiscoverIOConfigurations() {
    // The counts come from the plug-in, so they are bounded before they size any list. The bus
    // lists, the records and the calls that pass bus counts all use these two numbers.
    m_inputBusCount = BoundCount(AskPlugin(int32{0}, m_component, &IComponent::getBusCount, kAudio, kInput), kMaxBuses);
    m_outputBusCount =
        BoundCount(AskPlugin(int32{0}, m_component, &IComponent::getBusCount, kAudio, kOutput), kMaxBuses);
    m_inputBuses.assign(m_inputBusCount, {});
    m_outputBuses.assign(m_outputBusCount, {});
    // The idle buses never get channels; they serve `DeliverParameterChangesOnly`, which passes no
    // audio.
    m_idleInputBuses.assign(m_inputBusCount, {});
    m_idleOutputBuses.assign(m_outputBusCount, {});

    // A record holds the input buses first and the output buses after them. With one input and two
    // outputs, entry 0 is the input and entries 1 and 2 are outputs 0 and 1.
    BusRecord defaults(m_inputBusCount + m_outputBusCount);
    // Indexed by direction. The -1 turns into a count of 0 below when no bus of that direction is
    // active by default.
    int lastActive[2] = {-1, -1};
    for (int bus = 0; bus < static_cast<int>(defaults.size()); ++bus) {
        const BusDirection direction = bus < m_inputBusCount ? kInput : kOutput;
        const int index = direction == kInput ? bus : bus - m_inputBusCount;
        BusInfo info{};
        CallPlugin(m_component, &IComponent::getBusInfo, kAudio, direction, index, info);
        // A plug-in that does not tell its arrangement gets the one that `GetArrangement` has for
        // the bus's channel count.
        if (CallPlugin(m_processor, &Vst::IAudioProcessor::getBusArrangement, direction, index,
                       defaults[bus].arrangement) != kResultOk)
            defaults[bus].arrangement = GetArrangement(info.channelCount);
        defaults[bus].active = (info.flags & BusInfo::kDefaultActive) != 0;
        if (defaults[bus].active)
            lastActive[direction] = index;
    }
    // A configuration lists buses from the first one without gaps, so the count runs up to the
    // last active bus: with outputs 0 and 2 active, three outputs are listed.
    FillConfigurationFromBuses(m_configurations.GetInfo().AddConfiguration(), lastActive[kInput] + 1,
                               lastActive[kOutput] + 1);
    // Configurations and records are added in pairs, since `ChooseBusRecord` uses a
    // configuration's index to find its record. Record 0 holds the plug-in's defaults and is the
    // last resort there.
    m_busRecords.push_back(defaults);

    // Probing changes the arrangement that the plug-in holds, so its defaults have to be read
    // before this.
    ProbeArrangements(defaults);
    m_configurations.GetInfo().TakeBusesFromWidestConfiguration();
    m_configurations.GetInfo().FitIOToConfigurations();
}

// Tries each combination of channel counts on the first buses, by reading the probe's number as
// digits to the base `kMaxProbedChannels`, one digit for each bus. Were the base 4, probe 6 on two
// buses would have the digits 2 and 1, and so ask for 3 and 2 channels. Buses beyond
// `kMaxProbedBuses` keep their default arrangement, which keeps the number of combinations down.
void CVST3AudioProcessor::ProbeArrangements(const BusRecord& defaults) {
    const int buses = static_cast<int>(defaults.size());
    const int probedBuses = std::min(buses, kMaxProbedBuses);
    std::vector<SpeakerArrangement> arrangements(buses);
    std::ranges::transform(defaults, arrangements.begin(), &BusState::arrangement);
    for (int probe = 0; probe < PowerOf(kMaxProbedChannels, probedBuses); ++probe) {
        for (int bus = 0, digits = probe; bus < probedBuses; ++bus, digits /= kMaxProbedChannels)
            arrangements[bus] = GetArrangement(digits % kMaxProbedChannels + 1);
        SpeakerArrangement* const outputs = arrangements.data() + m_inputBusCount;
        // Only an outright acceptance counts. The plug-in is left with whatever the probing set
        // last, and `Init` sets the arrangement it wants.
        if (CallPlugin(m_processor, &Vst::IAudioProcessor::setBusArrangements, arrangements.data(), m_inputBusCount,
                       outputs, m_outputBusCount) == kResultOk)
            AddConfigurations(arrangements);
    }
}

// The channel counts are those that the plug-in tells at the time of the call. `AddConfigurations`
// therefore has to run straight after the plug-in accepted an arrangement, before the next probe
// changes it.
void CVST3AudioProcessor::FillConfigurationFromBuses(DSP::CIOConfiguration& configuration, int inputBuses,
                                                     int outputBuses) {
    for (const auto& [direction, count] : {std::pair{kInput, inputBuses}, std::pair{kOutput, outputBuses}}) {
        for (int index = 0; index < count; ++index) {
            BusInfo info{};
            CallPlugin(m_component, &IComponent::getBusInfo, kAudio, direction, index, info);
            const std::string name = ToUTF8(info.name);
            // A negative count from the plug-in is taken as no channels.
            const int channels = std::max(info.channelCount, 0);
            if (direction == kInput)
                configuration.AddInputBus(name.c_str(), channels);
            else
                configuration.AddOutputBus(name.c_str(), channels);
        }
    }
}

// Adds a configuration for each number of leading buses in use, since a host may connect fewer
// than there are. One input bus and two output buses give two candidates: one input with one
// output, and one input with both. A direction without buses contributes the count 0 alone.
void CVST3AudioProcessor::AddConfigurations(const std::vector<SpeakerArrangement>& arrangements) {
    auto& configurations = m_configurations.GetInfo().GetSupportedConfigurations();
    for (int inputs = m_inputBusCount > 0 ? 1 : 0; inputs <= m_inputBusCount; ++inputs) {
        for (int outputs = m_outputBusCount > 0 ? 1 : 0; outputs <= m_outputBusCount; ++outputs) {
            DSP::CIOConfiguration candidate;
            FillConfigurationFromBuses(candidate, inputs, outputs);
            // Different arrangements can lead to equal bus lists, and only the first is kept. The
            // limit also bounds `m_busRecords`, which grows in step.
            if (IsListed(configurations, candidate) || configurations.GetCount() >= kMaxConfigurations)
                continue;
            m_configurations.GetInfo().AddConfiguration() = candidate;
            BusRecord& record = m_busRecords.emplace_back(arrangements.size());
            for (int bus = 0; bus < static_cast<int>(record.size()); ++bus) {
                record[bus].arrangement = arrangements[bus];
                // The first `inputs` input buses and the first `outputs` output buses are active.
                // With one input bus, two output buses and one of each in use, the record reads
                // active, active, inactive.
                record[bus].active = bus < m_inputBusCount ? bus < inputs : bus - m_inputBusCount < outputs;
            }
        }
    }
}

// Gives the controller's index of the first parameter marked as bypass, or -1 when there is none.
// The callers use it as an index into `m_params`, so both must list the parameters in the same
// order.
int CVST3AudioProcessor::FindBypassParameter() const {
    if (!m_controller)
        return -1;
    const int count =
        BoundCount(AskPlugin(int32{0}, m_controller, &IEditController::getParameterCount), kMaxParameters);
    for (int index = 0; index < count; ++index) {
        ParameterInfo info{};
        if (CallPlugin(m_controller, &IEditController::getParameterInfo, index, info) == kResultOk &&
            (info.flags & ParameterInfo::kIsBypass))
            return index;
    }
    return -1;
}

// Initialisation

void CVST3AudioProcessor::Init(double sampleRate, const DSP::ProcessingSetup& setup) {
    // Can be called again for a new rate or layout. VST 3 takes a new processing setup and new bus
    // arrangements only while the component is inactive, so deactivation comes first and
    // activation last.
    if (!m_component || !m_processor)
        return;
    BeginInit(sampleRate, setup);
    CallPlugin(m_component, &IComponent::setActive, false);
    m_active = false;

    ProcessSetup processSetup{kRealtime, kSample32, GetHostBlockSize(), sampleRate};
    // A refusal does not end the work here: the buses and buffers are still laid out, but the
    // plug-in is not activated below. Each call sets the flag anew, so a later setup that the
    // plug-in takes brings the sound back.
    m_refused = IsRefusal(CallPlugin(m_processor, &Vst::IAudioProcessor::setupProcessing, processSetup));

    const BusRecord& record = ChooseBusRecord(setup);
    std::vector<SpeakerArrangement> arrangements(record.size());
    std::ranges::transform(record, arrangements.begin(), &BusState::arrangement);
    CallPlugin(m_processor, &Vst::IAudioProcessor::setBusArrangements, arrangements.data(), m_inputBusCount,
               arrangements.data() + m_inputBusCount, m_outputBusCount);
    // These steps build on each other: activation sets the channel count of each bus, the totals
    // size the buffers, and the bus pointers are valid only for buffers already allocated.
    m_inputChannels = ActivateBuses(kInput, record, setup.inputChannels);
    m_outputChannels = ActivateBuses(kOutput, record, setup.outputChannels);
    AllocateChannelBuffers(m_inputChannels, m_outputChannels);
    PointBusesAtChannels();

    // After a refused setup the activation is not even tried. In both cases `m_active` stays false
    // and `Process` writes silence.
    if (m_refused || IsRefusal(CallPlugin(m_component, &IComponent::setActive, true))) {
        m_refused = true;
        ReportRefusal(sampleRate);
        return;
    }
    m_active = true;
    Start();
    MakeRoomForLatency();
}

void CVST3AudioProcessor::ReportRefusal(double sampleRate) const {
    const std::string text = PluginHost::QuotePluginName(m_logName.c_str()) +
                             ": the plug-in refuses to render blocks of up to " + std::to_string(GetHostBlockSize()) +
                             " frames at " + std::to_string(static_cast<long long>(sampleRate)) +
                             " Hz, so its output is silent.";
    PluginHost::ReportToHostingLog(Core::IMessageLog::kWarning, text.c_str());
}

// The reference points into `m_busRecords`, which no longer grows after construction.
const CVST3AudioProcessor::BusRecord& CVST3AudioProcessor::ChooseBusRecord(const DSP::ProcessingSetup& setup) {
    if (m_configurations.Choose(setup))
        return m_busRecords[setup.ioConfigurationIndex];
    const auto& configurations = m_configurations.GetInfo().GetSupportedConfigurations();
    // When the setup matches no configuration, the one that the search finds for the plug-in's
    // full bus counts is taken, and failing that the plug-in's defaults.
    const int nearest = DSP::FindIOConfiguration(m_configurations.GetInfo(), -1, -1, m_inputBusCount, m_outputBusCount);
    return nearest >= 0 && nearest < configurations.GetCount() ? m_busRecords[nearest] : m_busRecords[0];
}

// Turns off the buses that start at or past `limit` channels; a negative limit turns off none. The
// total counts inactive buses as well, because `PointBusesAtChannels` gives each bus its own
// channels. With two active stereo buses and a limit of 2, the second is turned off and the result
// is still 4.
int CVST3AudioProcessor::ActivateBuses(BusDirection direction, const BusRecord& record, int limit) {
    auto& buses = direction == kInput ? m_inputBuses : m_outputBuses;
    const int first = direction == kInput ? 0 : m_inputBusCount;
    int total = 0;
    for (int index = 0; index < static_cast<int>(buses.size()); ++index) {
        const BusState& state = record[first + index];
        const bool reached = limit >= 0 && total >= limit;
        CallPlugin(m_component, &IComponent::activateBus, kAudio, direction, index, state.active && !reached);
        buses[index].numChannels = CountChannels(state.arrangement);
        total += buses[index].numChannels;
    }
    return total;
}

// The buses share one row of channels, each starting where the one before ends: after a stereo
// bus, the next begins at channel 2. The pointers go stale when the buffers are allocated again.
void CVST3AudioProcessor::PointBusesAtChannels() {
    float** inputs = GetBuffers().GetInputs();
    for (AudioBusBuffers& bus : m_inputBuses) {
        bus.channelBuffers32 = inputs;
        inputs += bus.numChannels;
    }
    float** outputs = GetBuffers().GetOutputs();
    for (AudioBusBuffers& bus : m_outputBuses) {
        bus.channelBuffers32 = outputs;
        outputs += bus.numChannels;
    }
}

// Processing

void CVST3AudioProcessor::Process(const DSP::ProcessContext& context) {
    if (!m_processor)
        return;
    // The plug-in was never activated, so it must not be asked to render. The outputs are
    // overwritten, or they would keep what they held before.
    if (m_refused) {
        for (int index = 0; context.outputs && index < context.outputs->GetCount(); ++index)
            DSP::CopyStream(DSP::CEmptyStream(context.frames), (*context.outputs)[index], context.frames);
        return;
    }
    // Both are done ahead of the bypass test, because the bypassed path sends the changes and the
    // context as well.
    m_hasChanges = CollectParameterChanges();
    FillProcessContext(context.transport);
    if (m_bypassParameter < 0 && BypassThroughDelay(context)) {
        // The changes are already marked as sent, so a bypassed plug-in that did not get them now
        // would never hear of them.
        if (m_hasChanges)
            DeliverParameterChangesOnly(context);
        return;
    }
    RenderInSlices(context, [&](const PluginHost::BlockSlice& slice) { RenderSlice(context, slice); });
    // The outputs are copied back only once all slices are rendered, and the spare ones filled
    // after that, since they may repeat the first output.
    GetBuffers().CopyBack(context, m_outputChannels);
    FillOutputsBeyondPlugin(context);
}

// Queues each parameter whose value differs from the one last sent, as a single point at the start
// of the block. True only when at least one point was taken, so that `RenderSlice` can pass no
// list at all for a block without changes.
bool CVST3AudioProcessor::CollectParameterChanges() {
    m_inputChanges->clearQueue();
    bool added = false;
    for (int index = 0; index < m_params.GetParamCount(); ++index) {
        const double value = m_params.GetNormalizedValue(index);
        if (value == m_lastSentValues[index])
            continue;
        m_lastSentValues[index] = value;
        int32 queueIndex = 0;
        int32 pointIndex = 0;
        IParamValueQueue* queue = m_inputChanges->addParameterData(m_params.GetParamId(index), queueIndex);
        added |= queue && queue->addPoint(0, value, pointIndex) == kResultOk;
    }
    return added;
}

// Runs the plug-in on a block without samples, which VST 3 provides for handing over parameters
// alone. The bus counts still match the plug-in's, but the idle buses have no channels behind
// them.
void CVST3AudioProcessor::DeliverParameterChangesOnly(const DSP::ProcessContext&) {
    ProcessData data;
    data.numInputs = m_inputBusCount;
    data.numOutputs = m_outputBusCount;
    data.inputs = m_idleInputBuses.data();
    data.outputs = m_idleOutputBuses.data();
    data.inputParameterChanges = m_inputChanges.Get();
    data.inputEvents = m_inputEvents.Get();
    data.processContext = &m_processContext;
    CallPlugin(m_processor, &Vst::IAudioProcessor::process, data);
}

void CVST3AudioProcessor::RenderSlice(const DSP::ProcessContext& context, const PluginHost::BlockSlice& slice) {
    slice.ForEachEvent(context.midiEvents, [&](const MIDI::IConstMIDIEvent& event, int offset) {
        std::optional<Event> converted = ToVST3Event(event);
        // Events that the interface has no form for here, or that fall outside the slice, are
        // dropped.
        if (!converted || offset < 0 || offset >= slice.frames)
            return;
        // The plug-in sees each slice as a block of its own, so the offset from the slice's start
        // replaces the time that the conversion filled in.
        converted->sampleOffset = offset;
        m_inputEvents->addEvent(*converted);
    });

    ProcessData data;
    data.numSamples = slice.frames;
    data.numInputs = m_inputBusCount;
    data.numOutputs = m_outputBusCount;
    data.inputs = m_inputBuses.data();
    data.outputs = m_outputBuses.data();
    data.inputParameterChanges = m_hasChanges ? m_inputChanges.Get() : nullptr;
    data.outputParameterChanges = m_outputChanges.Get();
    data.inputEvents = m_inputEvents.Get();
    data.outputEvents = m_outputEvents.Get();
    data.processContext = &m_processContext;
    if (!Quarx::Platform::CallForeign({Quarx::Platform::GetMethodTable(m_processor.Get()), nullptr, "process"},
                                      [&] { m_processor->process(data); })) {
        // A plug-in that failed has left its outputs as they were: what it rendered last, or never wrote.
        float** const outputs = GetBuffers().GetOutputs();
        // The smaller count is taken so that the silence never goes beyond the buffers that exist.
        const int channels = std::min(m_outputChannels, GetBuffers().GetOutputsCount());
        for (int channel = 0; channel < channels; ++channel)
            std::fill_n(outputs[channel], slice.frames, 0.0f);
    }

    // Without this the next slice would play the same notes again.
    m_inputEvents->clear();
    SendOutputEvents(context.midiTarget, slice.start);
    m_outputChanges->clearQueue();
    AdvanceProcessContext(slice.frames);
}

// The plug-in's offsets count from the start of the slice: an event at 10 in a slice that starts
// at 256 goes out at 266. Without a target nothing is sent, but the list is still emptied, so that
// old events do not pile up.
void CVST3AudioProcessor::SendOutputEvents(MIDI::IMIDITarget* target, int sliceStart) {
    for (int32 index = 0; target && index < m_outputEvents->getEventCount(); ++index) {
        Event event{};
        m_outputEvents->getEvent(index, event);
        if (std::optional<MIDI::CMIDIEvent> converted = FromVST3Event(event)) {
            converted->SetTime(converted->GetTime() + sliceStart);
            target->SendEvent(*converted);
        }
    }
    m_outputEvents->clear();
}

// A mono plug-in is heard on all outputs, as the further ones copy the first. For any other
// channel count they fall silent: two channels into four outputs leave outputs 2 and 3 empty.
void CVST3AudioProcessor::FillOutputsBeyondPlugin(const DSP::ProcessContext& context) const {
    if (!context.outputs)
        return;
    DSP::IAudioStreams& outputs = *context.outputs;
    const DSP::CEmptyStream silence(context.frames);
    for (int index = m_outputChannels; index < outputs.GetCount(); ++index) {
        const DSP::IAudioStream& source =
            m_outputChannels == 1 ? outputs[0] : static_cast<const DSP::IAudioStream&>(silence);
        DSP::CopyStream(source, outputs[index], context.frames);
    }
}

void CVST3AudioProcessor::FillProcessContext(const DSP::ITransportInfo* transport) {
    // Starts from nothing, so that no flag or loop range of the last block lingers. Without a
    // transport only the sample rate and the system time are filled in.
    m_processContext = {};
    if (transport) {
        m_processContext.state = ProcessContext::kProjectTimeMusicValid | ProcessContext::kTempoValid |
                                 ProcessContext::kBarPositionValid | ProcessContext::kTimeSigValid;
        m_processContext.projectTimeSamples = transport->GetSamplePosition();
        m_processContext.tempo = transport->GetTempo();
        m_processContext.timeSigNumerator = transport->GetTimeSignatureNumerator();
        m_processContext.timeSigDenominator = transport->GetTimeSignatureDenominator();
        m_processContext.projectTimeMusic = transport->GetQuarterNotePosition();
        m_processContext.barPositionMusic = transport->GetBarStartPosition();
        if (transport->IsPlaying())
            m_processContext.state |= ProcessContext::kPlaying;
        if (transport->IsRecording())
            m_processContext.state |= ProcessContext::kRecording;
        if (transport->IsLooping()) {
            m_processContext.cycleStartMusic = transport->GetLoopStartPosition();
            m_processContext.cycleEndMusic = transport->GetLoopEndPosition();
            m_processContext.state |= ProcessContext::kCycleActive | ProcessContext::kCycleValid;
        }
    }
    m_processContext.sampleRate = GetSampleRate();
    // Counted from the clock's start in the constructor, so it serves to measure intervals, not to
    // tell the time of day.
    m_processContext.systemTime = static_cast<int64>(m_clock.GetElapsedNanoseconds());
    m_processContext.state |= ProcessContext::kSystemTimeValid;
}

// Moves the context on by one slice, so that the next slice of the block does not repeat the same
// position. The musical position stands still unless the transport plays or records; the system
// time goes on regardless.
void CVST3AudioProcessor::AdvanceProcessContext(int frames) {
    ProcessContext& context = m_processContext;
    const double sampleRate = GetSampleRate();
    if ((context.state & (ProcessContext::kPlaying | ProcessContext::kRecording)) != 0) {
        context.projectTimeSamples += frames;
        const double denominator = context.timeSigDenominator;
        if (sampleRate > 0) {
            // A count of beats: 24000 frames at 48000 Hz last half a second, which at a tempo of
            // 120 is 0.5 * 120 / 60 = 1.
            const double minutes = frames / sampleRate * context.tempo / 60;
            context.projectTimeMusic += denominator == 0 ? minutes : minutes * 4 / denominator;
        }
        // The length of a bar in quarter notes: 6/8 gives 6 * 4 / 8 = 3. A denominator of 0, as
        // without a transport, must not be divided by.
        const double bar = denominator == 0 ? context.timeSigNumerator : context.timeSigNumerator * 4 / denominator;
        // A slice may pass more than one bar line, hence the loop. With bars of 4, a bar start of
        // 8 and a position of 12.5 move the start to 12. A bar length of 0 would never end it, so
        // that is tested first.
        while (bar > 0 && context.projectTimeMusic >= context.barPositionMusic + bar)
            context.barPositionMusic += bar;
    }
    if (sampleRate > 0)
        context.systemTime += static_cast<int64>(frames / sampleRate * kNanosecondsPerSecond);
}

// Notes

std::optional<Event> CVST3AudioProcessor::ToVST3Event(const MIDI::IConstMIDIEvent& event) {
    // Converts notes and polyphonic aftertouch; other kinds give nothing, and `RenderSlice` skips
    // them.
    Event converted{};
    converted.sampleOffset = static_cast<int32>(event.GetTime());
    // Our channels count from 1, those of the interface from 0.
    const auto channel = static_cast<int16>(MIDI::GetEventChannel(event) - 1);
    const auto pitch = static_cast<int16>(MIDI::GetEventData1(event));
    // Data bytes from 0 to 127 become 0 to 1, so 127 is full velocity or pressure.
    const float value = static_cast<float>(MIDI::GetEventData2(event) / kMIDIDataMaximum);
    switch (MIDI::GetEventType(event)) {
    case MIDI::kNoteOn:
        converted.type = Event::kNoteOnEvent;
        // The values follow the order of the interface's fields, where velocity is fourth for a
        // note-on but third for a note-off.
        converted.noteOn = {channel, pitch, 0, value, 0, 0};
        return converted;
    case MIDI::kNoteOff:
        converted.type = Event::kNoteOffEvent;
        converted.noteOff = {channel, pitch, value, 0, 0};
        return converted;
    case MIDI::kPolyAftertouch:
        converted.type = Event::kPolyPressureEvent;
        converted.polyPressure = {channel, pitch, value, 0};
        return converted;
    default:
        return std::nullopt;
    }
}

// The way back from `ToVST3Event`, for the same three kinds of event. The time it sets is still
// relative to the slice; `SendOutputEvents` adds the slice's start.
std::optional<MIDI::CMIDIEvent> CVST3AudioProcessor::FromVST3Event(const Event& event) {
    struct Fields {
        int status;
        int16 channel;
        int16 pitch;
        double value;
    };
    std::optional<Fields> fields;
    if (event.type == Event::kNoteOnEvent)
        fields = {0x90, event.noteOn.channel, event.noteOn.pitch, event.noteOn.velocity};
    else if (event.type == Event::kNoteOffEvent)
        fields = {0x80, event.noteOff.channel, event.noteOff.pitch, event.noteOff.velocity};
    else if (event.type == Event::kPolyPressureEvent)
        fields = {0xA0, event.polyPressure.channel, event.polyPressure.pitch, event.polyPressure.pressure};
    if (!fields)
        return std::nullopt;
    const auto [status, channel, pitch, value] = *fields;
    MIDI::CMIDIEvent converted;
    converted.SetTime(event.sampleOffset);
    converted.SetLength(3);
    uint8_t* const data = converted.GetData();
    // The low four bits of the status byte hold the channel, counted from 0: a note-on on channel
    // 2 is 0x92. A channel beyond 15 would spill into the kind of message, so it becomes 0.
    data[0] = static_cast<uint8_t>(status | (channel >= 0 && channel < kMIDIChannels ? channel : 0));
    // A pitch outside 0 to 127 would set the top bit, which marks a status byte in MIDI.
    data[1] = static_cast<uint8_t>(std::clamp<int>(pitch, 0, 127));
    data[2] = static_cast<uint8_t>(ToDataByte(value));
    return converted;
}

} // namespace Quarx::Audio::VST3Host
