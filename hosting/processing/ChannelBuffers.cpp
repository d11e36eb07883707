/*
 * Gives a plug-in one plain float pointer per channel, whatever streams the caller brings. `Bind`
 * chooses the caller's memory or an own stream for each channel, `Advance` moves the pointers
 * through the block, and `CopyBack` delivers what was rendered into own streams. `Bind` has to
 * come again for each block, because `Advance` leaves the pointers moved.
 */
#include "hosting/processing/ChannelBuffers.h"

#include "audio/streams/EmptyStream.h"
#include "audio/streams/StreamFunctions.h"

#include <algorithm>

namespace Quarx::Audio::PluginHost {
namespace {

int CountStreams(const DSP::IConstAudioStreams* streams) {
    return streams ? streams->GetCount() : 0;
}

bool IsContiguous(const DSP::IAudioStream& stream) {
    return stream.GetConstBuffer() && stream.GetStride() == 1;
}

} // namespace

void CChannelBuffers::Configure(int inputs, int outputs, int frames) {
    m_inputs.Resize(inputs);
    m_outputs.Resize(outputs);
    // Input and output of one number may share a stream, so the larger count is enough: 1 input
    // and 2 outputs need two.
    DSP::ResizeStreams(m_ownStreams, std::max(GetInputsCount(), GetOutputsCount()), frames);
}

void CChannelBuffers::Bind(const DSP::ProcessContext& context) {
    for (int channel = 0; channel < GetInputsCount(); ++channel)
        m_inputs[channel] = BindInput(context, channel);
    for (int channel = 0; channel < GetOutputsCount(); ++channel)
        m_outputs[channel] = BindOutput(context, channel);
}

void CChannelBuffers::Advance(int frames) {
    for (float*& input : m_inputs)
        input += frames;
    for (float*& output : m_outputs)
        output += frames;
}

void CChannelBuffers::CopyBack(const DSP::ProcessContext& context, int outputs) const {
    for (int channel = 0; channel < std::min({outputs, GetOutputsCount(), CountStreams(context.outputs)}); ++channel) {
        DSP::IAudioStream& output = (*context.outputs)[channel];
        // The same test as in `BindOutput`, and the two must agree: an output bound in place
        // already holds its frames. The others are copied from the start of the own stream for the
        // whole block, however far `Advance` has moved the pointers.
        if (!IsContiguous(output))
            DSP::CopyStream(m_ownStreams[channel], output, context.frames);
    }
}

float* CChannelBuffers::BindInput(const DSP::ProcessContext& context, int channel) {
    const DSP::CEmptyStream silence(context.frames);
    const DSP::IAudioStream* source = &silence;
    if (const int count = CountStreams(context.inputs); channel < count) {
        source = &(*context.inputs)[channel];
        if (IsContiguous(*source))
            return const_cast<float*>(source->GetConstBuffer()); // The formats declare their inputs writable.
    } else if (count == 1) {
        // Channel 0 has taken the branch above and may use the single stream in place; the
        // channels after it each get a copy.
        source = &(*context.inputs)[0];
    }
    DSP::CDynamicAudioStream& own = PrepareOwnStream(channel, context.frames);
    DSP::CopyStream(*source, own, context.frames);
    return own.GetBuffer();
}

float* CChannelBuffers::BindOutput(const DSP::ProcessContext& context, int channel) {
    if (channel < CountStreams(context.outputs)) {
        DSP::IAudioStream& output = (*context.outputs)[channel];
        if (float* const buffer = output.GetBuffer(); IsContiguous(output))
            return buffer;
    }
    return PrepareOwnStream(channel, context.frames).GetBuffer();
}

DSP::CDynamicAudioStream& CChannelBuffers::PrepareOwnStream(int channel, int frames) {
    m_ownStreams[channel].Resize(frames);
    return m_ownStreams[channel];
}

} // namespace Quarx::Audio::PluginHost
