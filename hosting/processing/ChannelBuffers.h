#pragma once

#include "audio/ProcessContext.h"
#include "audio/streams/DynamicAudioStream.h"
#include "foundation/core/Array.h"

namespace Quarx::Audio::PluginHost {

/// One pointer to contiguous frames for each channel of a hosted plug-in, counted across its buses. The caller's
/// streams serve where they can; a buffer of our own stands in for the others, one for input and output of a number.
class CChannelBuffers {
public:
    /// Blocks of up to that many frames allocate nothing afterwards.
    void Configure(int inputs, int outputs, int frames);

    int GetInputsCount() const { return m_inputs.GetCount(); }
    int GetOutputsCount() const { return m_outputs.GetCount(); }
    /// The arrays stay where they are until the next `Configure`.
    float** GetInputs() { return m_inputs.GetData(); }
    float** GetOutputs() { return m_outputs.GetData(); }

    /// Points at the start of a block. A single input stream feeds all inputs; otherwise those without one are silent.
    void Bind(const DSP::ProcessContext& context);
    void Advance(int frames);
    /// After rendering: hands over those of the first outputs that could not be written in place.
    void CopyBack(const DSP::ProcessContext& context, int outputs) const;

private:
    float* BindInput(const DSP::ProcessContext& context, int channel);
    float* BindOutput(const DSP::ProcessContext& context, int channel);
    DSP::CDynamicAudioStream& PrepareOwnStream(int channel, int frames);

    Core::Array<float*> m_inputs;
    Core::Array<float*> m_outputs;
    DSP::CDynamicAudioStreams m_ownStreams;
};

} // namespace Quarx::Audio::PluginHost
