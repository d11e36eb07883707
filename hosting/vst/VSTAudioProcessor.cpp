/*
 * Runs a VST 2 effect as an audio processor. The constructor asks for its pins and abilities, Init
 * gives it rate, block size and speakers, and Process then updates the time record and renders
 * each block in slices, sending the events of a slice before its audio. Events from the plug-in
 * come in through ReceiveEvents and leave through m_midiOutput. m_processInfo describes all
 * channels that the plug-in has, m_configuration those in use.
 */
#include "hosting/vst/VSTAudioProcessor.h"

#include "audio/TransportInfo.h"
#include "platform/system/Clock.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace Quarx::Audio::VSTHost {

using namespace Platform::VST;

namespace {

constexpr std::int32_t kMidiEventSize = sizeof(VstMidiEvent);
constexpr std::size_t kMidiDataSize = sizeof(VstMidiEvent::midiData);
// Given to each received event whatever its status byte, so a two-byte message such as a program
// change carries an unused third byte.
constexpr int kReceivedEventLength = 3;
/// A transport's offset is in frames, that of the plug-in in 80ths of one.
constexpr double kSMPTESubframes = 80;
constexpr double kDefaultTempo = 100;
constexpr std::int32_t kDefaultMeter = 4;
constexpr std::int32_t kPlayRecordMask = kVstTransportPlaying | kVstTransportRecording;

/// By the transport's frame-rate code.
constexpr std::int32_t kFrameRates[] = {0,
                                        kVstSmpte24fps,
                                        kVstSmpte25fps,
                                        kVstSmpte2997fps,
                                        kVstSmpte2997dfps,
                                        kVstSmpte30fps,
                                        kVstSmpte30dfps,
                                        kVstSmpte239fps,
                                        kVstSmpte249fps,
                                        kVstSmpte599fps,
                                        kVstSmpte60fps};

std::int32_t ToFrameRate(int code) {
    // A code outside the table gives 0, the same as code 0.
    return code >= 0 && code < static_cast<int>(std::size(kFrameRates)) ? kFrameRates[code] : 0;
}

void SetFlag(std::int32_t& flags, std::int32_t flag, bool set) {
    // The flag may combine several bits, which are then set or cleared together.
    flags = set ? flags | flag : flags & ~flag;
}

std::int32_t ToArrangementType(int channels) {
    switch (channels) {
    case 0:
        return kSpeakerArrEmpty;
    case 1:
        return kSpeakerArrMono;
    case 2:
        return kSpeakerArrStereo;
    default:
        return kSpeakerArrUserDefined;
    }
}

/// An arrangement of undefined speakers, with room for at least the eight that the record declares.
struct ArrangementDeleter {
    // The record comes from calloc, so it must go back through free, not delete.
    void operator()(VstSpeakerArrangement* arrangement) const { std::free(arrangement); }
};
using Arrangement = std::unique_ptr<VstSpeakerArrangement, ArrangementDeleter>;

Arrangement MakeArrangement(int channels) {
    constexpr std::size_t kDeclaredSpeakers = std::size(VstSpeakerArrangement{}.speakers);
    const std::size_t room = std::max(kDeclaredSpeakers, static_cast<std::size_t>(channels));
    // The record ends in an array that is longer than declared when there are more channels: 2
    // channels still get room for 8 speakers, 12 get room for 12. calloc zeroes the fields that
    // are not set below.
    const std::size_t size = offsetof(VstSpeakerArrangement, speakers) + room * sizeof(VstSpeakerProperties);
    Arrangement arrangement(static_cast<VstSpeakerArrangement*>(std::calloc(1, size)));
    arrangement->type = ToArrangementType(channels);
    arrangement->numChannels = channels;
    for (int speaker = 0; speaker < channels; ++speaker)
        arrangement->speakers[speaker].type = kSpeakerUndefined;
    return arrangement;
}

int ChooseChannels(int wanted, int available) {
    // A negative wish means no preference and takes all channels. Otherwise the smaller number
    // wins: 6 wanted of 2 available gives 2.
    return wanted < 0 ? available : std::min(wanted, available);
}

} // namespace

// The plug-in reads an EventList as a VstEvents, so the pointers must start at the same offset in
// both.
static_assert(offsetof(CVSTAudioProcessor::EventList, events) == offsetof(VstEvents, events));

CVSTAudioProcessor::CVSTAudioProcessor(AEffect* effect, audioMasterCallback host)
    : m_params(effect, host), m_effect(effect), m_processInfo(CountInputs(), CountOutputs()) {
    ResetTimeInfo();
    AskPinLabels();
    // Copied after the labels are asked for, so that the configuration has the names too.
    m_configuration = m_processInfo;
    AllocateChannelBuffers();
    // The list's pointers are set once, and SendEvents only fills the records and the count. They
    // point into this object, so a bytewise copy of it would still refer to the original's
    // records.
    for (std::size_t slot = 0; slot < m_midiEvents.size(); ++slot)
        m_eventList.events[slot] = reinterpret_cast<VstEvent*>(&m_midiEvents[slot]);
    // Both abilities are asked once here, so that Process only tests a flag.
    m_bypassesItself = CanDo(effect, CanDo::kBypass);
    m_wantsTimeInfo = CanDo(effect, CanDo::kReceiveTimeInfo);
}

void CVSTAudioProcessor::AskPinLabels() {
    struct Side {
        std::int32_t opcode;
        int count;
        DataModel::CObjectInfo& (DSP::CIOConfiguration::*channel)(int);
    };
    const Side sides[] = {{effGetInputProperties, CountInputs(), &DSP::CIOConfiguration::GetInput},
                          {effGetOutputProperties, CountOutputs(), &DSP::CIOConfiguration::GetOutput}};
    for (const auto& [opcode, count, channel] : sides) {
        for (int index = 0; index < count; ++index) {
            // Cleared for each pin, so a label cannot carry over from the pin before.
            VstPinProperties pin{};
            if (Dispatch(m_effect, opcode, index, 0, &pin) != 0)
                (m_processInfo.*channel)(index).SetName(ReadText(pin.label));
        }
    }
}

int CVSTAudioProcessor::GetTailSize() const {
    const VstIntPtr tail = Dispatch(m_effect, effGetTailSize);
    // In VST 2 an answer of 0 means that the plug-in does not say, and 1 that it has no tail. So 0
    // becomes -1, 1 becomes 0, and 4410 stays 4410.
    if (tail == 0)
        return -1;
    return tail == 1 ? 0 : static_cast<int>(tail);
}

void CVSTAudioProcessor::Init(double sampleRate, const DSP::ProcessingSetup& setup) {
    BeginInit(sampleRate, setup);
    // Rate, block size and speakers go before Start, since VST 2 plug-ins expect such changes
    // while they are switched off.
    Dispatch(m_effect, effSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate));
    Dispatch(m_effect, effSetBlockSize, 0, GetHostBlockSize());
    ApplySpeakerArrangement(ChooseChannels(setup.inputChannels, CountInputs()),
                            ChooseChannels(setup.outputChannels, CountOutputs()));
    Start();
    AllocateChannelBuffers();
}

void CVSTAudioProcessor::ApplySpeakerArrangement(int inputs, int outputs) {
    const Arrangement inputArrangement = MakeArrangement(inputs);
    const Arrangement outputArrangement = MakeArrangement(outputs);
    // The input arrangement travels as an integer and the output one as the pointer. Both are
    // freed when this method returns.
    const VstIntPtr accepted = Dispatch(m_effect, effSetSpeakerArrangement, 0,
                                        reinterpret_cast<VstIntPtr>(inputArrangement.get()), outputArrangement.get());
    // Starts again from the full layout, so an arrangement accepted earlier does not outlast a
    // refusal. For a plug-in with 4 outputs asked for 2, the configuration has 2 if it accepts and
    // 4 if it refuses.
    m_configuration = m_processInfo;
    if (accepted) {
        m_configuration.SetInputsCount(inputs);
        m_configuration.SetOutputsCount(outputs);
    }
}

void CVSTAudioProcessor::OnStartedChanged(bool started) {
    Dispatch(m_effect, effMainsChanged, 0, started ? 1 : 0);
}

void CVSTAudioProcessor::SetBypass(bool bypass) {
    if (m_bypassesItself)
        Dispatch(m_effect, effSetBypass, 0, bypass ? 1 : 0);
    // The base is told in either case: a plug-in that cannot bypass itself depends on
    // BypassThroughDelay in Process.
    CHostedAudioProcessor::SetBypass(bypass);
}

void CVSTAudioProcessor::Process(const DSP::ProcessContext& context) {
    // The plug-in reads and writes as many channels as its record claims, and it may have raised
    // the counts since the buffers were made.
    if (GetBuffers().GetInputsCount() < CountInputs() || GetBuffers().GetOutputsCount() < CountOutputs())
        AllocateChannelBuffers();
    if (m_wantsTimeInfo)
        UpdateTimeInfo(context.transport);

    // A named object, so that the scope lasts until Process returns and covers all slices; a
    // temporary would end on this line.
    const PluginHost::CMIDIOutput::CBlockScope block(m_midiOutput, context.midiTarget);
    // A plug-in that bypasses itself is still rendered while bypassed.
    if (!m_bypassesItself && BypassThroughDelay(context))
        return;
    RenderInSlices(context, [&](const PluginHost::BlockSlice& slice) {
        SendEvents(context.midiEvents, slice);
        m_midiOutput.SetSliceStart(slice.start);
        float** const outputs = GetBuffers().GetOutputs();
        if (ProcessReplacing(m_effect, GetBuffers().GetInputs(), outputs, slice.frames))
            return;
        // A plug-in that failed has left its outputs as they were: what it rendered last, or never wrote.
        const int channels = std::min(CountOutputs(), GetBuffers().GetOutputsCount());
        for (int channel = 0; channel < channels; ++channel)
            std::fill_n(outputs[channel], slice.frames, 0.0f);
    });
    // Copies back only the configured outputs, which may be fewer than the plug-in renders.
    GetBuffers().CopyBack(context, m_configuration.GetOutputs().GetCount());
}

void CVSTAudioProcessor::SendEvents(const MIDI::IConstMIDIEvents* events, const PluginHost::BlockSlice& slice) {
    int count = 0;
    slice.ForEachEvent(events, [&](const MIDI::IConstMIDIEvent& event, int offset) {
        VstMidiEvent& record = m_midiEvents[static_cast<std::size_t>(count++)];
        // The record is reused from slice to slice, so it is cleared first. A message shorter than
        // the data field then leaves zeros behind it, and a longer one is cut to the field.
        record = VstMidiEvent{};
        record.type = kVstMidiType;
        record.byteSize = kMidiEventSize;
        record.deltaFrames = offset;
        std::memcpy(record.midiData, event.GetData(), std::clamp<std::size_t>(event.GetLength(), 0, kMidiDataSize));
    });
    m_eventList.numEvents = count;
    if (count > 0)
        Dispatch(m_effect, effProcessEvents, 0, 0, &m_eventList);
}

bool CVSTAudioProcessor::ReceiveEvents(const VstEvents* events) {
    if (!events || events->numEvents <= 0)
        return false;
    // Stays true past events of other types, which are skipped, so a list of only those counts as
    // accepted. A failed Send makes the result false, but the later events are still sent.
    bool accepted = true;
    MIDI::CMIDIEvent event;
    // The list is as long as its count says, whatever room its record declares.
    const VstEvent* const* const slots = events->events;
    for (std::int32_t index = 0; index < events->numEvents; ++index) {
        const VstEvent* const received = slots[index];
        if (!received || received->type != kVstMidiType)
            continue;
        const auto& midi = *reinterpret_cast<const VstMidiEvent*>(received);
        std::memcpy(event.GetData(), midi.midiData, kMidiDataSize);
        event.SetTime(midi.deltaFrames);
        event.SetLength(kReceivedEventLength);
        accepted &= m_midiOutput.Send(event);
    }
    return accepted;
}

void CVSTAudioProcessor::ResetTimeInfo() {
    // Also clears the play and record bits, so the first playing block after a reset is marked as
    // a transport change.
    m_timeInfo = VstTimeInfo{};
    m_timeInfo.sampleRate = GetSampleRate();
    m_timeInfo.nanoSeconds = static_cast<double>(Platform::GetMonotonicTime());
    CompleteTimeInfo();
}

void CVSTAudioProcessor::UpdateTimeInfo(const DSP::ITransportInfo* transport) {
    if (!transport) {
        ResetTimeInfo();
        return;
    }
    VstTimeInfo& info = m_timeInfo;
    info.sampleRate = GetSampleRate();
    info.samplePos = static_cast<double>(transport->GetSamplePosition());
    info.tempo = transport->GetTempo();
    info.timeSigNumerator = transport->GetTimeSignatureNumerator();
    info.timeSigDenominator = transport->GetTimeSignatureDenominator();
    info.ppqPos = transport->GetQuarterNotePosition();
    info.barStartPos = transport->GetBarStartPosition();

    const std::int32_t state =
        (transport->IsPlaying() ? kVstTransportPlaying : 0) | (transport->IsRecording() ? kVstTransportRecording : 0);
    // Compared before the new state overwrites the old bits. When playback starts, the changed
    // flag is set for that update and cleared by the next one if the state stays the same.
    const bool changed = (info.flags & kPlayRecordMask) != state;
    info.flags = (info.flags & ~kPlayRecordMask) | state;
    SetFlag(info.flags, kVstTransportChanged, changed);

    const bool cycling = transport->IsLooping();
    // Without a loop the old positions stay in the record, but the flags below mark them as not
    // valid.
    if (cycling) {
        info.cycleStartPos = transport->GetLoopStartPosition();
        info.cycleEndPos = transport->GetLoopEndPosition();
    }
    SetFlag(info.flags, kVstTransportCycleActive | kVstCyclePosValid, cycling);

    // An offset of 2.5 frames becomes 200 subframes; the cast drops any fraction of a subframe.
    info.smpteOffset = static_cast<std::int32_t>(transport->GetSMPTEOffset() * kSMPTESubframes);
    info.smpteFrameRate = ToFrameRate(transport->GetSMPTEFrameRate());
    SetFlag(info.flags, kVstSmpteValid, transport->GetSMPTEFrameRate() != DSP::kSMPTENone);
    info.nanoSeconds = static_cast<double>(Platform::GetMonotonicTime());
    CompleteTimeInfo();
}

void CVSTAudioProcessor::CompleteTimeInfo() {
    VstTimeInfo& info = m_timeInfo;
    // Set even after a reset, when the musical positions are simply 0.
    info.flags |= kVstNanosValid | kVstPpqPosValid | kVstBarsValid;
    // A tempo of 0 counts as unknown. The record then holds 100 with the valid flag cleared, so a
    // plug-in that does not test the flag still never divides by zero. The meter is treated alike:
    // if either part is 0, both become 4.
    const bool hasTempo = info.tempo != 0;
    if (!hasTempo)
        info.tempo = kDefaultTempo;
    SetFlag(info.flags, kVstTempoValid, hasTempo);
    const bool hasMeter = info.timeSigNumerator != 0 && info.timeSigDenominator != 0;
    if (!hasMeter) {
        info.timeSigNumerator = kDefaultMeter;
        info.timeSigDenominator = kDefaultMeter;
    }
    SetFlag(info.flags, kVstTimeSigValid, hasMeter);
}

} // namespace Quarx::Audio::VSTHost
