#pragma once

#include "audio/ProcessContext.h"
#include "audio/layout/ChannelMap.h"
#include "audio/streams/EmptyStream.h"
#include "foundation/core/Collection.h"
#include "foundation/core/VectorAdapter.h"
#include "foundation/runtime/TypeInfo.h"
#include "foundation/serialization/Serializable.h"

namespace Quarx::Audio::Plugin {
class IAudioProcessor;
}

namespace Quarx::Audio::DSP {

/// [owner] Routes the channels of a hosted processor to and from those of its host. A side whose count is -1 is unset
/// and takes the host's channels in order; a mapping of -1 leads nowhere.
class CProcessorIOMap : public virtual Serialization::ISerializable {
public:
    CProcessorIOMap() = default;
    CProcessorIOMap(const CProcessorIOMap& other) : CProcessorIOMap() { *this = other; }
    CProcessorIOMap& operator=(const CProcessorIOMap& other);

    bool operator==(const CProcessorIOMap& other) const;
    bool Differs(const CProcessorIOMap& other) const { return !(*this == other); }
    bool IsSet() const;

    int GetInputsCount() const { return m_inputs.GetCount(); }
    int GetOutputsCount() const { return m_outputs.GetCount(); }
    /// An unset side becomes the identity; otherwise new channels lead nowhere.
    void SetInputsCount(int count) { m_inputs.SetCount(count); }
    void SetOutputsCount(int count);

    int GetInputMapping(int input) const { return m_inputs.GetHostChannel(input); }
    int GetOutputMapping(int output) const { return m_outputs.GetHostChannel(output); }
    void SetInputMapping(int input, int hostChannel) { m_inputs.SetHostChannel(input, hostChannel); }
    void SetOutputMapping(int output, int hostChannel) { m_outputs.SetHostChannel(output, hostChannel); }

    /// The highest processor channel that is tied to the host's.
    int GetInputReverseMapping(int hostChannel) const { return m_inputs.FindChannel(hostChannel); }
    int GetOutputReverseMapping(int hostChannel) const { return m_outputs.FindChannel(hostChannel); }

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

    /// Runs one block through the processor, without allocating. A host output that nothing feeds passes its input on.
    /// With in-place buffers, crossed channels need a scratch stream for each host channel. The limits cap the channels
    /// of an unset side; a negative one stands for the processor's count.
    void Process(Plugin::IAudioProcessor& processor, const ProcessContext& context, IAudioStreams& scratch,
                 int inputLimit = -1, int outputLimit = -1);

private:
    void ResizeOutputStreams();
    void RouteOutputs(const ProcessContext& context, IAudioStreams& scratch, int unmappedInputs);
    bool WouldOverwriteInput(const ProcessContext& context, int output, int unmappedInputs) const;
    void FinishHostOutputs(const ProcessContext& context, int outputLimit) const;

    CChannelMap m_inputs;
    CChannelMap m_outputs;
    Containers::TVectorMapper<IAudioStream> m_routedOutputs;
    CoreUtilities::TDynamicCollection<CEmptyStream, IAudioStream> m_sinks;
};

} // namespace Quarx::Audio::DSP

QUARX_TYPE_INFO(Quarx::Audio::DSP::CProcessorIOMap, "CProcessorIOMap", "{9CBE95AB-0FFA-4D53-BDC3-E36467C9CCC0}");
