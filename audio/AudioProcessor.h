#pragma once

#include "audio/ProcessContext.h"
#include "datamodel/CaptureObject.h"

namespace Quarx::Audio::DSP {
class IIOConfiguration;
class IProcessInfo;
} // namespace Quarx::Audio::DSP

namespace Quarx::Audio::Plugin {

/// The audio side of a plug-in, ours or a hosted one. `Init`, `Start`, `Reset` and `Stop` never run at the same time as
/// `Process`. What a getter returns by reference is the processor's, and lives as long as it.
class IAudioProcessor {
public:
    virtual ~IAudioProcessor() = default;

    /// [any] Fixed while the plug-in is loaded.
    virtual const DSP::IProcessInfo& GetProcessInfo() const = 0;
    /// [any] The configuration in force; it changes only in `Init`.
    virtual const DSP::IIOConfiguration& GetIOConfiguration() const = 0;

    /// [any] In frames, -1 when unknown.
    virtual int GetTailSize() const = 0;
    /// [any] In frames.
    virtual int GetLatency() const = 0;

    /// [main] Stops, reconfigures and starts again. May allocate. The setup is read during the call only.
    virtual void Init(double sampleRate, const DSP::ProcessingSetup& setup) = 0;
    /// [main] Lets `Process` run.
    virtual void Start() = 0;
    /// [audio] Allocates nothing and waits for nothing. The context and its streams are the caller's, for the call.
    virtual void Process(const DSP::ProcessContext& context) = 0;
    /// [main] Forgets the signal so far.
    virtual void Reset() = 0;
    /// [main] `Process` is not called again until `Start`.
    virtual void Stop() = 0;

    /// [any] Takes effect from the next block.
    virtual void SetBypass(bool bypass) = 0;
    /// [any]
    virtual bool IsBypassed() const = 0;

    /// [main] The parameters, thread-safe capture objects that the processor owns.
    virtual Containers::IVector<DataModel::ICaptureParam>& GetParams() = 0;
    /// [main] As `GetParams`.
    virtual const Containers::IConstVector<DataModel::ICaptureParam>& GetConstParams() const = 0;
    /// [main] Ignores an index out of range.
    virtual void SetParamValue(int index, double value) = 0;
};

} // namespace Quarx::Audio::Plugin
