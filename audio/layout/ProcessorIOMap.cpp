/*
 * Feeds a hosted processor the host channels that its map selects, runs one block and then
 * completes the host's outputs. Process wraps the inputs in a view that looks channels up on
 * demand, and points each mapped output at a host stream, a scratch stream or a silent sink.
 * Scratch results reach the host only in the last step, which therefore has to follow the
 * processor's run. These steps share routing tables that are members, resized wherever the output
 * count is assigned, set or read, so that Process itself need not do it.
 */
#include "audio/layout/ProcessorIOMap.h"

#include "audio/AudioProcessor.h"
#include "audio/layout/IOConfiguration.h"
#include "audio/streams/StreamFunctions.h"
#include "foundation/serialization/VectorSerializers.h"

namespace Quarx::Audio::DSP {
namespace {

constexpr int kNone = CChannelMap::kNone;

struct SStoredNames {
    const char* count;
    const char* map;
    const char* entry;
};

constexpr SStoredNames kInputNames{"inputsCount", "inputsMap", "in"};
constexpr SStoredNames kOutputNames{"outputsCount", "outputsMap", "out"};

// An unset side has no entries to store, which counts as success.
bool WriteEntries(Serialization::IWriteDataStream& stream, const CChannelMap& side, const SStoredNames& names) {
    return side.GetCount() < 0 || Serialization::WriteVector(stream, names.map, side.GetEntries(), names.entry);
}

bool HasChannel(const IConstAudioStreams* streams, int channel) {
    return streams && channel >= 0 && channel < streams->GetCount();
}

// The host has the last word: with a limit of -1, a processor of 6 channels and a host of 2, the
// answer is 2. Without host streams nothing caps the limit.
int ResolveLimit(int limit, int processorChannels, const IConstAudioStreams* hostStreams) {
    limit = limit < 0 ? processorChannels : limit;
    return hostStreams ? std::min(limit, hostStreams->GetCount()) : limit;
}

/// The host's inputs as the processor sees them.
class CRoutedInputs : public IConstAudioStreams {
public:
    CRoutedInputs(const CChannelMap& map, const ProcessContext& context, int unmappedCount)
        : m_map(map), m_host(context.inputs), m_unmappedCount(unmappedCount), m_silence(context.frames) {}

    int GetCount() const override { return m_map.GetCount() < 0 ? m_unmappedCount : m_map.GetCount(); }

    const IAudioStream& GetConstAt(int index) const override {
        // A mapping of -1, or one beyond the host's channels, reads as silence, so a mapped input
        // still has a stream behind it.
        const int channel = m_map.GetCount() < 0 ? index : m_map.GetHostChannel(index);
        return HasChannel(m_host, channel) ? (*m_host)[channel] : m_silence;
    }

private:
    // Held by reference, and the silent stream is handed out by reference too, so the map and this
    // view must outlive the processor's call.
    const CChannelMap& m_map;
    const IConstAudioStreams* m_host;
    int m_unmappedCount;
    CEmptyStream m_silence;
};

} // namespace

CProcessorIOMap& CProcessorIOMap::operator=(const CProcessorIOMap& other) {
    m_inputs = other.m_inputs;
    m_outputs = other.m_outputs;
    // The routed streams themselves are not copied, as they point to buffers of the other map's
    // blocks; the tables only take the new size.
    ResizeOutputStreams();
    return *this;
}

bool CProcessorIOMap::operator==(const CProcessorIOMap& other) const {
    return m_inputs == other.m_inputs && m_outputs == other.m_outputs;
}

bool CProcessorIOMap::IsSet() const {
    return GetInputsCount() != kNone || GetOutputsCount() != kNone;
}

void CProcessorIOMap::SetOutputsCount(int count) {
    m_outputs.SetCount(count);
    ResizeOutputStreams();
}

bool CProcessorIOMap::SerializeTo(Serialization::IWriteDataStream& stream) const {
    // The results are joined with &=, which does not short-circuit, so the later fields are
    // written even after a failure.
    bool written = stream.WriteInt(kInputNames.count, GetInputsCount());
    written &= stream.WriteInt(kOutputNames.count, GetOutputsCount());
    written &= WriteEntries(stream, m_inputs, kInputNames);
    written &= WriteEntries(stream, m_outputs, kOutputNames);
    return written;
}

bool CProcessorIOMap::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    using enum CChannelMap::EReadResult;
    const auto inputs = m_inputs.Read(stream, kInputNames.count, kInputNames.map, kInputNames.entry);
    const auto outputs = m_outputs.Read(stream, kOutputNames.count, kOutputNames.map, kOutputNames.entry);
    // Done before the results are judged, so that the tables fit the count even when the read
    // fails.
    ResizeOutputStreams();
    // Taking the larger result as the worse one needs EReadResult to run from best to worst.
    const auto worst = std::max(inputs, outputs);
    return worst == kComplete || (worst == kIncomplete && stream.HasChanged());
}

void CProcessorIOMap::Process(Plugin::IAudioProcessor& processor, const ProcessContext& context, IAudioStreams& scratch,
                              int inputLimit, int outputLimit) {
    const int processorInputs = processor.GetIOConfiguration().GetInputs().GetCount();
    const int processorOutputs = processor.GetIOConfiguration().GetOutputs().GetCount();
    const int unmappedInputs = std::min(ResolveLimit(inputLimit, processorInputs, context.inputs), processorInputs);
    outputLimit = ResolveLimit(outputLimit, processorOutputs, context.outputs);

    const CRoutedInputs inputs(m_inputs, context, unmappedInputs);
    ProcessContext routed = context;
    // Without host inputs the processor sees null, not a set of silent streams.
    routed.inputs = context.inputs ? &inputs : nullptr;
    if (!context.outputs) {
        processor.Process(routed);
        return;
    }

    Containers::TVectorAdapter<IAudioStream> firstOutputs(*context.outputs, 0, std::min(outputLimit, processorOutputs));
    RouteOutputs(context, scratch, unmappedInputs);
    // On an unset side RouteOutputs has looped zero times, and the processor writes straight into
    // the first host outputs.
    routed.outputs = GetOutputsCount() < 0 ? static_cast<IAudioStreams*>(&firstOutputs) : &m_routedOutputs;
    processor.Process(routed);
    FinishHostOutputs(context, outputLimit);
}

void CProcessorIOMap::ResizeOutputStreams() {
    m_routedOutputs.Resize(GetOutputsCount());
    m_sinks.Resize(GetOutputsCount());
}

void CProcessorIOMap::RouteOutputs(const ProcessContext& context, IAudioStreams& scratch, int unmappedInputs) {
    for (int output = 0; output < GetOutputsCount(); ++output) {
        const int channel = GetOutputMapping(output);
        if (!HasChannel(context.outputs, channel)) {
            // Renewed for each block, since the length follows the block and the processor is
            // handed this stream to write to.
            m_sinks[output].SetSilent(true);
            m_sinks[output].SetLength(context.frames);
            m_routedOutputs.Map(output, m_sinks, output);
        } else if (HasChannel(&scratch, channel) && WouldOverwriteInput(context, output, unmappedInputs)) {
            // Scratch is indexed by host channel, not by output. FinishHostOutputs copies the
            // result to the host.
            m_routedOutputs.Map(output, scratch, channel);
        } else {
            m_routedOutputs.Map(output, *context.outputs, channel);
        }
    }
}

/// A processor copes with output i sharing memory with input i, but with no other input.
bool CProcessorIOMap::WouldOverwriteInput(const ProcessContext& context, int output, int unmappedInputs) const {
    // The caller has checked that the host has this output channel; the overlap test below relies
    // on it.
    const int channel = GetOutputMapping(output);
    // With unset inputs, input i reads channel i. If output 0 goes to channel 1 and two inputs are
    // read, 1 != 0 and 1 < 2, so writing could destroy what input 1 still needs.
    const bool readByAnother = GetInputsCount() < 0 ? channel != output && channel < unmappedInputs
                                                    : m_inputs.FindChannel(channel, output) != kNone;
    return readByAnother && HasChannel(context.inputs, channel) &&
           StreamsOverlap((*context.inputs)[channel], (*context.outputs)[channel]);
}

void CProcessorIOMap::FinishHostOutputs(const ProcessContext& context, int outputLimit) const {
    // With outputs mapped to {1, 0} and three host channels, channel 0 takes output 1, channel 1
    // takes output 0, and channel 2 takes host input 2 or is cleared if there is none.
    for (int channel = 0; channel < context.outputs->GetCount(); ++channel) {
        if (GetOutputsCount() < 0 && channel < outputLimit)
            continue;
        IAudioStream& hostOutput = (*context.outputs)[channel];
        if (const int output = GetOutputReverseMapping(channel); output != kNone)
            CopyStream(m_routedOutputs[output], hostOutput, context.frames);
        else if (HasChannel(context.inputs, channel))
            CopyStream((*context.inputs)[channel], hostOutput, context.frames);
        else
            ClearStream(hostOutput);
    }
}

} // namespace Quarx::Audio::DSP
