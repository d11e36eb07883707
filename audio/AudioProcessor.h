#pragma once

#include "audio/ProcessContext.h"
#include "datamodel/CaptureObject.h"

namespace Quarx::Audio::DSP {
class IIOConfiguration;
class IProcessInfo;
} // namespace Quarx::Audio::DSP

namespace Quarx::Audio::Plugin {

/// The audio side of a plug-in, ours or a hosted one. `Process` runs on the audio thread; `Init`, `Start` and `Stop`
/// never run at the same time as it.
class IAudioProcessor {
public:
    virtual ~IAudioProcessor() = default;

    virtual const DSP::IProcessInfo& GetProcessInfo() const = 0;
    /// The configuration in force.
    virtual const DSP::IIOConfiguration& GetIOConfiguration() const = 0;

    /// Both in frames; the tail is -1 when unknown.
    virtual int GetTailSize() const = 0;
    virtual int GetLatency() const = 0;

    /// Stops, reconfigures and starts again.
    virtual void Init(double sampleRate, const DSP::ProcessingSetup& setup) = 0;
    virtual void Start() = 0;
    virtual void Process(const DSP::ProcessContext& context) = 0;
    /// Forgets the signal so far.
    virtual void Reset() = 0;
    virtual void Stop() = 0;

    virtual void SetBypass(bool bypass) = 0;
    virtual bool IsBypassed() const = 0;

    virtual Containers::IVector<DataModel::ICaptureParam>& GetParams() = 0;
    virtual const Containers::IConstVector<DataModel::ICaptureParam>& GetConstParams() const = 0;
    /// Ignores an index out of range.
    virtual void SetParamValue(int index, double value) = 0;
};

} // namespace Quarx::Audio::Plugin
