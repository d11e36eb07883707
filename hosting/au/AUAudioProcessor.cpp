/*
 * Drives a hosted Audio Unit through its property, render and callback interfaces. The constructor
 * discovers which bus layouts the unit accepts and registers the callbacks. Init sets rates, block
 * size and formats, then starts the unit, and m_ready gathers whether that worked. Process caches
 * the transport, then for each slice sends MIDI and renders each output bus; during a render the
 * unit may call back for input, MIDI output or transport. The static callbacks receive the
 * processor as their user pointer and read the buffer lists, time stamp and transport cache that
 * Process and RenderSlice fill beforehand.
 */
#include "hosting/au/AUAudioProcessor.h"

#include "audio/TransportInfo.h"
#include "audio/layout/LayoutQueries.h"
#include "hosting/HostingBounds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <span>
#include <tuple>
#include <utility>

namespace Quarx::Audio::AUHost {

using namespace Platform::AU;

namespace {

using PluginHost::kMaxChannelInfos;
/// Units that take any number of channels are offered up to this many.
constexpr int kWidestFlexibleBus = 8;
constexpr UInt32 kBytesPerSample = sizeof(float);
constexpr OSStatus kMIDIOutputAnswer = -1;

// A missing bus counts as starting at channel 0.
int FirstChannelOfBus(const DSP::IBusInfo* bus) {
    return bus ? bus->GetFirstChannel() : 0;
}

// Visits each pair of leading bus counts, starting at 1 on a side that has buses and at 0 on a
// side that has none. Two inputs and one output give (1, 1) and (2, 1); no inputs and one output
// give (0, 1).
void ForEachPrefixPair(int inputElements, int outputElements, auto visit) {
    for (int inputs = inputElements > 0 ? 1 : 0; inputs <= inputElements; ++inputs) {
        for (int outputs = outputElements > 0 ? 1 : 0; outputs <= outputElements; ++outputs)
            visit(inputs, outputs);
    }
}

// Takes the lowest channel counts found over all declared pairs. In the unit's declarations a
// negative count is a wildcard or a limit, not a width.
bool IsFlexiblePair(int minimumIn, int minimumOut) {
    return (minimumIn == -1 && minimumOut == -1) || (minimumIn == -1 && minimumOut == -2) ||
           (minimumIn == -2 && minimumOut == -1);
}

} // namespace

// The element counts found by DiscoverIOConfigurations are needed by RegisterCallbacks, and the
// configurations it adds are needed by AllocateBufferLists, so discovery comes before both.
CAUAudioProcessor::CAUAudioProcessor(AudioUnit unit) : m_params(unit), m_unit(unit) {
    ResetTimeStamp();
    DiscoverIOConfigurations();
    UInt32 size = 0;
    m_hasBypassProperty = AudioUnitGetPropertyInfo(unit, kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0,
                                                   &size, nullptr) == noErr &&
                          size > 0;
    AllocateBufferLists();
    RegisterCallbacks();
}

CAUAudioProcessor::~CAUAudioProcessor() {
    // Called here while this class's OnStartedChanged can still be reached; from a base destructor
    // a virtual call would no longer arrive at it.
    Close();
}

void CAUAudioProcessor::Close() {
    if (!m_unit)
        return;
    // The parameters are detached and the unit stopped while m_unit is still valid, because
    // OnStartedChanged uninitialises through it. The exchange then leaves null, so a second Close
    // returns at once.
    m_params.DetachAll();
    Stop();
    CloseComponent(std::exchange(m_unit, nullptr));
}

int CAUAudioProcessor::GetTailSize() const {
    const double seconds = ReadSeconds(kAudioUnitProperty_TailTime);
    // A negative time is passed on as -1, since ToFrames would turn it into 0 and the two answers
    // would look alike.
    return seconds < 0 ? -1 : ToFrames(seconds);
}

int CAUAudioProcessor::GetLatency() const {
    return ToFrames(ReadSeconds(kAudioUnitProperty_Latency));
}

// Adding 0.5 before the cut rounds to the nearest frame: 0.0015 s at 44100 Hz is 66.15, becomes
// 66.65 and ends as 66.
int CAUAudioProcessor::ToFrames(double seconds) const {
    // A unit's times are its own to claim: one before 0 is none, and one of more frames than a count holds ends at
    // the largest count.
    const double frames = seconds * GetSampleRate() + 0.5;
    // Written as a negated comparison so that a product that is not a number, such as an infinite
    // time at a rate of 0, also gives 0. Casting it to int would be undefined.
    if (!(frames >= 0))
        return 0;
    if (frames >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(frames);
}

double CAUAudioProcessor::ReadSeconds(AudioUnitPropertyID property) const {
    Float64 seconds = 0;
    UInt32 size = sizeof seconds;
    // A time that is not a number is taken as no answer.
    if (AudioUnitGetProperty(m_unit, property, kAudioUnitScope_Global, 0, &seconds, &size) != noErr || size == 0 ||
        std::isnan(seconds))
        return 0;
    return seconds;
}

// The order matters: SetStreamFormats reads the configuration that Choose picked, formats must be
// in place before the unit is initialised, and the buffer lists are sized from the chosen
// configuration.
void CAUAudioProcessor::Init(double sampleRate, const DSP::ProcessingSetup& setup) {
    BeginInit(sampleRate, setup);
    // Starts out true and can then be cleared by a refused format or a failed initialisation.
    m_ready = true;
    for (const auto& [scope, count] :
         {std::pair{kAudioUnitScope_Input, m_inputElements}, std::pair{kAudioUnitScope_Output, m_outputElements}}) {
        for (int element = 0; element < count; ++element) {
            Float64 current = 0;
            UInt32 size = sizeof current;
            AudioUnitGetProperty(m_unit, kAudioUnitProperty_SampleRate, scope, element, &current, &size);
            // A failed read leaves current at 0, so the rate is then set as well.
            if (current != sampleRate)
                AudioUnitSetProperty(m_unit, kAudioUnitProperty_SampleRate, scope, element, &sampleRate,
                                     sizeof sampleRate);
        }
    }
    const UInt32 frames = GetHostBlockSize();
    AudioUnitSetProperty(m_unit, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0, &frames,
                         sizeof frames);
    m_configurations.Choose(setup);
    SetStreamFormats();
    Start();
    AllocateBufferLists();
}

void CAUAudioProcessor::SetStreamFormats() {
    const DSP::IIOConfiguration& configuration = GetIOConfiguration();
    AudioStreamBasicDescription format{};
    format.mSampleRate = GetSampleRate();
    // Non-interleaved 32-bit float: each channel has its own buffer, so bytes per frame and per
    // packet stay at 4 however many channels a bus has. The lambda below changes the channel count
    // alone.
    format.mFormatID = kAudioFormatLinearPCM;
    format.mFormatFlags = kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked | kAudioFormatFlagIsNonInterleaved;
    format.mBytesPerPacket = kBytesPerSample;
    format.mFramesPerPacket = 1;
    format.mBytesPerFrame = kBytesPerSample;
    format.mBitsPerChannel = 8 * kBytesPerSample;
    const auto apply = [&](AudioUnitScope scope, int bus, int channels) {
        format.mChannelsPerFrame = static_cast<UInt32>(channels);
        // Just this one error marks the unit as not ready; other failures of the call leave
        // m_ready as it was.
        if (AudioUnitSetProperty(m_unit, kAudioUnitProperty_StreamFormat, scope, bus, &format, sizeof format) ==
            kAudioUnitErr_FormatNotSupported)
            m_ready = false;
    };
    for (int bus = 0; bus < DSP::GetInputBusesCount(configuration); ++bus)
        apply(kAudioUnitScope_Input, bus, DSP::GetInputBusChannelsCount(configuration, bus));
    for (int bus = 0; bus < DSP::GetOutputBusesCount(configuration); ++bus)
        apply(kAudioUnitScope_Output, bus, DSP::GetOutputBusChannelsCount(configuration, bus));
}

void CAUAudioProcessor::OnStartedChanged(bool started) {
    if (!started) {
        AudioUnitUninitialize(m_unit);
        return;
    }
    // AudioUnitInitialize stands on the left of the && so that it runs even when a format was
    // refused. A success here does not undo that refusal, because the old m_ready is still part of
    // the result.
    m_ready = AudioUnitInitialize(m_unit) == noErr && m_ready;
    // Clears the unit's leftover state, such as delay tails, for the global scope and then for
    // each input and output element.
    AudioUnitReset(m_unit, kAudioUnitScope_Global, 0);
    for (int element = 0; element < m_inputElements; ++element)
        AudioUnitReset(m_unit, kAudioUnitScope_Input, element);
    for (int element = 0; element < m_outputElements; ++element)
        AudioUnitReset(m_unit, kAudioUnitScope_Output, element);
}

void CAUAudioProcessor::SetBypass(bool bypass) {
    if (m_hasBypassProperty) {
        const UInt32 value = bypass ? 1 : 0;
        AudioUnitSetProperty(m_unit, kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0, &value, sizeof value);
    }
    // The base class is told in both cases, so that IsBypassed has a value to fall back on when
    // the property is absent or cannot be read.
    CHostedAudioProcessor::SetBypass(bypass);
}

bool CAUAudioProcessor::IsBypassed() const {
    UInt32 value = 0;
    UInt32 size = sizeof value;
    if (m_hasBypassProperty &&
        AudioUnitGetProperty(m_unit, kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0, &value, &size) ==
            noErr &&
        size > 0)
        return value != 0;
    return CHostedAudioProcessor::IsBypassed();
}

int CAUAudioProcessor::GetElementCount(AudioUnitScope scope) const {
    UInt32 count = 0;
    UInt32 size = sizeof count;
    // A unit that does not answer is taken to have one element in this scope. An answer of 0 is
    // kept, and means no buses on that side.
    if (AudioUnitGetProperty(m_unit, kAudioUnitProperty_ElementCount, scope, 0, &count, &size) != noErr || size == 0)
        return 1;
    return static_cast<int>(count);
}

// Turns the unit's declared channel pairs into configurations in one of three ways: from the
// current stream formats when nothing is declared, as equal widths when the pairs are flexible, or
// pair by pair otherwise.
void CAUAudioProcessor::DiscoverIOConfigurations() {
    m_inputElements = GetElementCount(kAudioUnitScope_Input);
    m_outputElements = GetElementCount(kAudioUnitScope_Output);

    AUChannelInfo pairs[kMaxChannelInfos]{};
    UInt32 size = sizeof pairs;
    if (AudioUnitGetProperty(m_unit, kAudioUnitProperty_SupportedNumChannels, kAudioUnitScope_Global, 0, pairs,
                             &size) != noErr ||
        size < sizeof(AUChannelInfo)) {
        AddElementConfigurations(m_inputElements, m_outputElements);
    } else {
        // The returned size is in bytes. Dividing gives the number of pairs, capped at what the
        // array holds.
        const std::span<const AUChannelInfo> declared(pairs,
                                                      std::min<size_t>(size / sizeof(AUChannelInfo), kMaxChannelInfos));
        // Starting at 0 means that a unit with no negative counts ends with (0, 0), which
        // IsFlexiblePair rejects.
        int minimumIn = 0;
        int minimumOut = 0;
        for (const AUChannelInfo& pair : declared) {
            minimumIn = std::min<int>(minimumIn, pair.inChannels);
            minimumOut = std::min<int>(minimumOut, pair.outChannels);
        }
        if (IsFlexiblePair(minimumIn, minimumOut)) {
            // Offers the same width on both sides, from 1 to 8 channels, for each pair of bus
            // counts. With one input and one output bus that makes eight configurations.
            ForEachPrefixPair(m_inputElements, m_outputElements, [&](int inputs, int outputs) {
                for (int width = 1; width <= kWidestFlexibleBus; ++width)
                    AddWidthConfigurations(inputs, outputs, width, width);
            });
            for (const AUChannelInfo& pair : declared) {
                const bool fixed = pair.inChannels >= 0 && pair.outChannels >= 0;
                // Leaves out fixed pairs that the width loop has already added. (2, 2) is skipped,
                // while (1, 2) and (10, 10) are added.
                if (fixed && !(pair.inChannels == pair.outChannels && pair.inChannels <= kWidestFlexibleBus))
                    ForEachPrefixPair(m_inputElements, m_outputElements, [&](int inputs, int outputs) {
                        AddWidthConfigurations(inputs, outputs, pair.inChannels, pair.outChannels);
                    });
            }
        } else {
            for (const AUChannelInfo& pair : declared) {
                if (pair.inChannels >= 0 && pair.outChannels >= 0) {
                    ForEachPrefixPair(m_inputElements, m_outputElements, [&](int inputs, int outputs) {
                        AddWidthConfigurations(inputs, outputs, pair.inChannels, pair.outChannels);
                    });
                } else if (pair.inChannels <= 0 && pair.outChannels <= 0) {
                    // At least one count is negative here and acts as an upper limit. (-2, -4)
                    // offers input widths 0 to 2 with output widths 0 to 4, so 15 combinations for
                    // each pair of bus counts.
                    for (int inputWidth = 0; inputWidth <= std::abs(pair.inChannels); ++inputWidth) {
                        for (int outputWidth = 0; outputWidth <= std::abs(pair.outChannels); ++outputWidth)
                            ForEachPrefixPair(m_inputElements, m_outputElements, [&](int inputs, int outputs) {
                                AddWidthConfigurations(inputs, outputs, inputWidth, outputWidth);
                            });
                    }
                }
            }
        }
    }
    m_configurations.GetInfo().TakeBusesFromWidestConfiguration();
    m_configurations.GetInfo().FitIOToConfigurations();
}

// Reads the width of each element first and adds configurations afterwards, so a failed read
// returns false with nothing added.
bool CAUAudioProcessor::AddElementConfigurations(int inputs, int outputs) {
    std::vector<int> inputWidths;
    std::vector<int> outputWidths;
    for (const auto& [scope, count, widths] : {std::tuple{kAudioUnitScope_Input, inputs, &inputWidths},
                                               std::tuple{kAudioUnitScope_Output, outputs, &outputWidths}}) {
        for (int element = 0; element < count; ++element) {
            AudioStreamBasicDescription format{};
            UInt32 size = sizeof format;
            if (AudioUnitGetProperty(m_unit, kAudioUnitProperty_StreamFormat, scope, element, &format, &size) != noErr)
                return false;
            widths->push_back(static_cast<int>(format.mChannelsPerFrame));
        }
    }
    // Each configuration takes the leading elements with their own widths. Input widths 2 and 1
    // with one output of 2 give 2 in, 2 out, and then 2 + 1 in, 2 out.
    ForEachPrefixPair(inputs, outputs, [&](int inputBuses, int outputBuses) {
        DSP::CIOConfiguration& configuration = m_configurations.GetInfo().AddConfiguration();
        for (int bus = 0; bus < inputBuses; ++bus)
            configuration.AddInputBus("", inputWidths[static_cast<size_t>(bus)]);
        for (int bus = 0; bus < outputBuses; ++bus)
            configuration.AddOutputBus("", outputWidths[static_cast<size_t>(bus)]);
    });
    return true;
}

// A width of 0 leaves that side without buses, but the configuration is still added. Two inputs of
// width 0 and one output of width 2 become an output-only layout.
void CAUAudioProcessor::AddWidthConfigurations(int inputs, int outputs, int inputWidth, int outputWidth) {
    DSP::CIOConfiguration& configuration = m_configurations.GetInfo().AddConfiguration();
    for (int bus = 0; inputWidth > 0 && bus < inputs; ++bus)
        configuration.AddInputBus("", inputWidth);
    for (int bus = 0; outputWidth > 0 && bus < outputs; ++bus)
        configuration.AddOutputBus("", outputWidth);
}

// All input channels share one flat list, in which RenderInput finds a bus by its first channel.
// Outputs get one list for each bus, because AudioUnitRender renders one bus at a time.
void CAUAudioProcessor::AllocateBufferLists() {
    const DSP::IIOConfiguration& configuration = GetIOConfiguration();
    const UInt32 bytes = kBytesPerSample * static_cast<UInt32>(GetHostBlockSize());
    const auto makeList = [bytes](int buffers) {
        AudioBufferListPtr list = AllocateAudioBufferList(static_cast<UInt32>(buffers));
        // One channel in each buffer, with no memory yet; RenderSlice fills in the pointers.
        for (UInt32 index = 0; index < list->mNumberBuffers; ++index)
            list->mBuffers[index] = {1, bytes, nullptr};
        return list;
    };
    const int inputs = configuration.GetInputs().GetCount();
    // A list with the right number of buffers is kept even if the block size changed, as
    // RenderSlice rewrites each entry. With no inputs the list is null, which RenderInput checks
    // for.
    if (!m_inputList || static_cast<int>(m_inputList->mNumberBuffers) != inputs)
        m_inputList = inputs > 0 ? makeList(inputs) : nullptr;
    m_outputLists.clear();
    for (int bus = 0; bus < DSP::GetOutputBusesCount(configuration); ++bus)
        m_outputLists.push_back(makeList(DSP::GetOutputBusChannelsCount(configuration, bus)));
    m_silence.assign(static_cast<size_t>(GetHostBlockSize()), 0.0f);
    AllocateChannelBuffers(inputs, configuration.GetOutputs().GetCount());
}

// The unit keeps the address of this object as user data for its callbacks, so the processor must
// stay in place for as long as the unit is open.
void CAUAudioProcessor::RegisterCallbacks() {
    const AURenderCallbackStruct render{RenderInput, this};
    for (int element = 0; element < m_inputElements; ++element)
        AudioUnitSetProperty(m_unit, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, element, &render,
                             sizeof render);
    const AUMIDIOutputCallbackStruct midi{ReceiveMIDIOutput, this};
    AudioUnitSetProperty(m_unit, kAudioUnitProperty_MIDIOutputCallback, kAudioUnitScope_Global, 0, &midi, sizeof midi);
    const HostCallbackInfo host{this, GetBeatAndTempo, GetMusicalTimeLocation, GetTransportState, nullptr};
    AudioUnitSetProperty(m_unit, kAudioUnitProperty_HostCallbacks, kAudioUnitScope_Global, 0, &host, sizeof host);
}

// The sample time starts again at 0. Both flags are set so that the unit may rely on the sample
// time as well as the host time.
void CAUAudioProcessor::ResetTimeStamp() {
    m_timeStamp = {};
    m_timeStamp.mHostTime = AudioGetCurrentHostTime();
    m_timeStamp.mFlags = kAudioTimeStampSampleTimeValid | kAudioTimeStampHostTimeValid;
}

void CAUAudioProcessor::Process(const DSP::ProcessContext& context) {
    if (!m_ready)
        return;
    // Must come before rendering, because the unit asks for tempo and position from inside its
    // render call.
    UpdateTransportCache(context.transport);
    const PluginHost::CMIDIOutput::CBlockScope block(m_midiOutput, context.midiTarget);
    // A unit with its own bypass property is rendered as usual and does the bypass itself. For
    // others, a true result means the block has been dealt with.
    if (!m_hasBypassProperty && BypassThroughDelay(context))
        return;
    RenderInSlices(context, [&](const PluginHost::BlockSlice& slice) {
        // Events go in before the slice is rendered, so that the unit has them when it reaches
        // their frames.
        SendMIDI(context, slice);
        RenderSlice(slice);
    });
    GetBuffers().CopyBack(context, GetIOConfiguration().GetOutputs().GetCount());
}

void CAUAudioProcessor::SendMIDI(const DSP::ProcessContext& context, const PluginHost::BlockSlice& slice) {
    slice.ForEachEvent(context.midiEvents, [this](const MIDI::IConstMIDIEvent& event, int offset) {
        const int length = event.GetLength();
        const uint8_t* data = event.GetData();
        // The frame is unsigned, so a negative offset is moved to the start of the slice and does
        // not wrap to a huge number.
        const auto frame = static_cast<UInt32>(std::max(offset, 0));
        // Short messages are padded with zero bytes: a two-byte program change C0 05 is sent as
        // C0, 05, 0. Four bytes or more go out as system exclusive, and empty events are dropped.
        if (length >= 1 && length <= 3)
            MusicDeviceMIDIEvent(m_unit, data[0], length > 1 ? data[1] : 0, length > 2 ? data[2] : 0, frame);
        else if (length >= 4)
            MusicDeviceSysEx(m_unit, data, static_cast<UInt32>(length));
    });
}

void CAUAudioProcessor::RenderSlice(const PluginHost::BlockSlice& slice) {
    m_midiOutput.SetSliceStart(slice.start);
    const UInt32 bytes = kBytesPerSample * static_cast<UInt32>(slice.frames);
    PluginHost::CChannelBuffers& buffers = GetBuffers();
    // The entries are written anew for each slice, since the byte size follows the slice length:
    // 256 frames make 1024 bytes.
    if (m_inputList) {
        for (UInt32 index = 0; index < m_inputList->mNumberBuffers; ++index)
            m_inputList->mBuffers[index] = {1, bytes, buffers.GetInputs()[index]};
    }
    const DSP::IIOConfiguration& configuration = GetIOConfiguration();
    for (size_t bus = 0; bus < m_outputLists.size(); ++bus) {
        // Maps the bus to its place among all output channels. If a second bus starts at channel
        // 2, its own channel 1 is written to output 3.
        const int first = FirstChannelOfBus(DSP::GetOutputBus(configuration, static_cast<int>(bus)));
        AudioBufferList& list = *m_outputLists[bus];
        for (UInt32 channel = 0; channel < list.mNumberBuffers; ++channel)
            list.mBuffers[channel] = {1, bytes, buffers.GetOutputs()[first + static_cast<int>(channel)]};
    }
    for (size_t bus = 0; bus < m_outputLists.size(); ++bus) {
        AudioUnitRenderActionFlags flags = 0;
        AudioBufferList& list = *m_outputLists[bus];
        // A bus that the unit did not render, or threw while it rendered, is silent.
        if (AudioUnitRender(m_unit, &flags, &m_timeStamp, static_cast<UInt32>(bus), static_cast<UInt32>(slice.frames),
                            &list) == noErr)
            continue;
        for (UInt32 channel = 0; channel < list.mNumberBuffers; ++channel) {
            if (list.mBuffers[channel].mData)
                std::memset(list.mBuffers[channel].mData, 0, bytes);
        }
    }
    // Advanced after all buses are rendered, so they share one time stamp and the unit can tell
    // that they belong to the same slice. Slices of 512 and 100 frames move it from 0 to 612.
    m_timeStamp.mSampleTime += slice.frames;
}

// Without transport information the values of the last block stay in the cache, but the host time
// is still renewed.
void CAUAudioProcessor::UpdateTransportCache(const DSP::ITransportInfo* transport) {
    m_timeStamp.mHostTime = AudioGetCurrentHostTime();
    if (!transport)
        return;
    m_transport.tempo = transport->GetTempo();
    m_transport.beat = transport->GetQuarterNotePosition();
    m_transport.numerator = transport->GetTimeSignatureNumerator();
    m_transport.denominator = transport->GetTimeSignatureDenominator();
    m_transport.barStart = transport->GetBarStartPosition();
    m_transport.playing = transport->IsPlaying();
    m_transport.samplePosition = static_cast<double>(transport->GetSamplePosition());
    m_transport.cycling = transport->IsLooping();
    m_transport.cycleStart = transport->GetLoopStartPosition();
    m_transport.cycleEnd = transport->GetLoopEndPosition();
}

OSStatus CAUAudioProcessor::RenderInput(void* self, AudioUnitRenderActionFlags* flags, const AudioTimeStamp*,
                                        UInt32 bus, UInt32 frames, AudioBufferList* data) {
    auto& processor = *static_cast<CAUAudioProcessor*>(self);
    const AudioBufferList* inputs = processor.m_inputList.get();
    if (!inputs || !data)
        return noErr;
    const DSP::IIOConfiguration& configuration = processor.GetIOConfiguration();
    const int busCount = DSP::GetInputBusesCount(configuration);
    // A bus outside the configuration is given the total channel count as its start, which sends
    // each of its channels to the silent branch below.
    const auto first = static_cast<int>(bus) < busCount
                           ? static_cast<UInt32>(FirstChannelOfBus(DSP::GetInputBus(configuration, bus)))
                           : inputs->mNumberBuffers;
    const UInt32 bytes = frames * kBytesPerSample;
    for (UInt32 index = 0; index < data->mNumberBuffers; ++index) {
        AudioBuffer& destination = data->mBuffers[index];
        if (first + index < inputs->mNumberBuffers) {
            const AudioBuffer& source = inputs->mBuffers[first + index];
            if (!destination.mData) {
                // The unit asks for our buffer rather than a copy.
                destination.mData = source.mData;
            } else {
                // The copy stops at the end of the source and the remainder is cleared. A request
                // for 512 frames (2048 bytes) from a source of 1024 bytes gets 1024 bytes of zeros
                // after the samples.
                const UInt32 copied = std::min(bytes, source.mDataByteSize);
                std::memcpy(destination.mData, source.mData, copied);
                std::memset(static_cast<char*>(destination.mData) + copied, 0, bytes - copied);
            }
            destination.mDataByteSize = bytes;
            continue;
        }
        // m_silence holds one host block. A longer request without its own memory keeps a null
        // pointer and is not written to.
        if (!destination.mData && frames <= processor.m_silence.size()) {
            std::fill_n(processor.m_silence.begin(), frames, 0.0f);
            destination.mData = processor.m_silence.data();
        }
        if (destination.mData) {
            std::memset(destination.mData, 0, bytes);
            destination.mDataByteSize = bytes;
        }
        if (flags)
            *flags |= kAudioUnitRenderAction_OutputIsSilence;
    }
    return noErr;
}

OSStatus CAUAudioProcessor::ReceiveMIDIOutput(void* self, const AudioTimeStamp* timeStamp, UInt32,
                                              const MIDIPacketList* packets) {
    auto& processor = *static_cast<CAUAudioProcessor*>(self);
    if (!packets || packets->numPackets == 0)
        return kMIDIOutputAnswer;
    const bool relative = timeStamp && (timeStamp->mFlags & kAudioTimeStampSampleTimeValid);
    MIDI::CMIDIEvent event;
    const MIDIPacket* packet = packets->packet;
    // Packets vary in length, so MIDIPacketNext has to find the next one; plain pointer arithmetic
    // would land in the wrong place.
    for (UInt32 index = 0; index < packets->numPackets; ++index, packet = MIDIPacketNext(packet)) {
        // Longer packets are cut to what one event can hold, and empty ones are skipped.
        const int length = std::min<int>(packet->length, MIDI::kMaxEventLength);
        if (length == 0)
            continue;
        std::memcpy(event.GetData(), packet->data, static_cast<size_t>(length));
        event.SetLength(length);
        event.SetTime(relative ? timeStamp->mSampleTime - processor.m_timeStamp.mSampleTime
                               : static_cast<double>(packet->timeStamp));
        processor.m_midiOutput.Send(event);
    }
    return kMIDIOutputAnswer;
}

OSStatus CAUAudioProcessor::GetBeatAndTempo(void* self, Float64* beat, Float64* tempo) {
    const TransportCache& cache = static_cast<CAUAudioProcessor*>(self)->m_transport;
    if (beat)
        *beat = cache.beat;
    if (tempo)
        *tempo = cache.tempo;
    return noErr;
}

OSStatus CAUAudioProcessor::GetMusicalTimeLocation(void* self, UInt32* samplesToNextBeat, Float32* numerator,
                                                   UInt32* denominator, Float64* measureDownBeat) {
    const auto& processor = *static_cast<CAUAudioProcessor*>(self);
    const TransportCache& cache = processor.m_transport;
    if (samplesToNextBeat) {
        // The part of a beat still to go, turned into samples. At beat 3.25, tempo 120 and 48000
        // Hz it is 0.75 * 60 * 48000 / 120 = 18000; exactly on a beat it is 0. The tempo check
        // avoids a division by zero, also before the first transport has arrived.
        const double toNextBeat = std::ceil(cache.beat) - cache.beat;
        *samplesToNextBeat =
            cache.tempo == 0 ? 0 : static_cast<UInt32>(toNextBeat * 60 * processor.GetSampleRate() / cache.tempo);
    }
    if (numerator)
        *numerator = static_cast<Float32>(cache.numerator);
    if (denominator)
        *denominator = static_cast<UInt32>(cache.denominator);
    if (measureDownBeat)
        *measureDownBeat = cache.barStart;
    return noErr;
}

OSStatus CAUAudioProcessor::GetTransportState(void* self, Boolean* playing, Boolean* changed, Float64* samplePosition,
                                              Boolean* cycling, Float64* cycleStart, Float64* cycleEnd) {
    TransportCache& cache = static_cast<CAUAudioProcessor*>(self)->m_transport;
    if (playing)
        *playing = cache.playing;
    // Compares with the state last reported and stores the new one in the same step, so a start or
    // stop is reported once. A caller that passes null here does not use up the change.
    if (changed)
        *changed = cache.playing != std::exchange(cache.reportedPlaying, cache.playing);
    if (samplePosition)
        *samplePosition = cache.samplePosition;
    if (cycling)
        *cycling = cache.cycling;
    if (cycleStart)
        *cycleStart = cache.cycleStart;
    if (cycleEnd)
        *cycleEnd = cache.cycleEnd;
    return noErr;
}

} // namespace Quarx::Audio::AUHost
