#pragma once

#include "audio/ProcessContext.h"
#include "audio/filter/LegacyPresets.h"
#include "foundation/core/Dirty.h"

namespace Quarx::Math {
class IBinaryFunction;
class IFunction;
} // namespace Quarx::Math

namespace Quarx::DataModel::Objects {
class IConstCurveInfo;
class IConstCustomPropertyInfo;
class IConstParamInfo;
class IConstStringInfo;
class IConstSurfaceInfo;
class IDynamicPropertyValue;
} // namespace Quarx::DataModel::Objects

namespace Quarx::Audio::DSP {

class IConstFilterProductInfo;
class IConstFilterProperties;
class IIOConfiguration;
class IOutputDataSync;
class IProcessInfo;

using IParamInfos = Containers::IConstVector<DataModel::Objects::IConstParamInfo>;
using IStringInfos = Containers::IConstVector<DataModel::Objects::IConstStringInfo>;
using ICurveInfos = Containers::IConstVector<DataModel::Objects::IConstCurveInfo>;
using ISurfaceInfos = Containers::IConstVector<DataModel::Objects::IConstSurfaceInfo>;
using ICustomPropertyInfos = Containers::IConstVector<DataModel::Objects::IConstCustomPropertyInfo>;

using IOutputStrings = Containers::IConstValueVector<const char*>;
using IOutputCurves = Containers::IConstValueVector<const Math::IFunction&>;
using IOutputSurfaces = Containers::IConstValueVector<const Math::IBinaryFunction&>;
using IOutputCustomProperties = Containers::IConstValueVector<const DataModel::Objects::IDynamicPropertyValue&>;

using IConstDirtyFlags = Containers::IConstVector<Core::IDirty>;
using IDirtyFlags = Containers::IVector<Core::IDirty>;

/// A signal-processing filter, as those who run it see it.
///
/// Threads: [main] is the thread where the host builds and sets up the plug-in; [audio] is the host's audio thread, or
/// the plug-in's own thread while the host is idle; audio calls are kept apart from each other only for a filter that
/// `NeedsProcessingLock`. Everything that a getter returns by reference is the filter's, and lives as long as it.
class IFilter {
public:
    virtual ~IFilter() = default;

    /// [main] A new filter of the same class, owned by the caller.
    virtual IFilter* Clone() const = 0;
    /// [any] Never changes.
    virtual const IConstFilterProductInfo& GetProductInfo() const = 0;

    /// [main] Called again whenever the sample rate, the block size or the layout changes, never during `Process`.
    /// May allocate. The setup is read during the call only.
    virtual void Init(double sampleRate, const ProcessingSetup& setup) = 0;

    /// [any] The input descriptions, fixed at construction.
    virtual const IParamInfos& GetParamInfos() const = 0;
    /// [any] Fixed at construction.
    virtual const IStringInfos& GetStringInfos() const = 0;
    /// [any] Fixed at construction.
    virtual const ICurveInfos& GetCurveInfos() const = 0;
    /// [any] Fixed at construction.
    virtual const ISurfaceInfos& GetSurfaceInfos() const = 0;
    /// [any] Fixed at construction.
    virtual const ICustomPropertyInfos& GetCustomPropertyInfos() const = 0;

    /// [audio] Takes over the input values whose dirty flags are raised. The properties are read during the call only.
    virtual void SetProperties(const IConstFilterProperties& properties) = 0;

    /// [any] Fixed at construction.
    virtual const IProcessInfo& GetProcessInfo() const = 0;
    /// [any] The configuration that `Init` chose; it changes only there.
    virtual const IIOConfiguration& GetIOConfiguration() const = 0;

    /// [any] In frames, negative when endless; it changes only in `Init`.
    virtual int GetTailSize() const = 0;
    /// [any] In frames; it changes only in `Init`.
    virtual int GetLatency() const = 0;

    /// [audio] Allocates nothing and waits for nothing. The context and its streams are the caller's, for the call.
    virtual void Process(const ProcessContext& context) = 0;
    /// [audio] For a block whose inputs are all silent; they are not read. False when the outputs were silenced, not
    /// computed.
    virtual bool ProcessSilence(const ProcessContext& context) = 0;
    /// [audio] Forgets the signal so far.
    virtual void Reset() = 0;

    /// [any] Fixed at construction.
    virtual bool HandlesBypass() const = 0;
    /// [audio] Only for a filter that `HandlesBypass`.
    virtual void SetBypass(bool bypass) = 0;
    /// [main] Asked once, when the plug-in is built.
    virtual bool NeedsProcessingLock() const = 0;

    /// [audio] Borrowed. Null leaves the pace of the outputs to the plug-in.
    virtual IOutputDataSync* GetOutputDataSync() = 0;
    /// [audio] Collects new results, when outputs are due.
    virtual void UpdateOutputs() = 0;
    /// [audio] Copies the results into the output objects and raises their flags. Runs under the plug-in's output lock.
    virtual void PublishOutputs() = 0;

    /// [any] Output parameters go to the host and to MIDI. Fixed at construction.
    virtual const IParamInfos& GetOutputParamInfos() const = 0;
    /// [audio] The values as of the last `PublishOutputs`.
    virtual const IConstParamsValues& GetOutputParamsValues() const = 0;
    /// [any] Private output parameters go only to the editor. Fixed at construction.
    virtual const IParamInfos& GetPrivateOutputParamInfos() const = 0;
    /// [audio] The values as of the last `PublishOutputs`.
    virtual const IConstParamsValues& GetPrivateOutputParamsValues() const = 0;

    // Descriptions, values and flags go together by index. Whoever publishes a value clears its flag.

    /// [any] Fixed at construction.
    virtual const IStringInfos& GetOutputStringInfos() const = 0;
    /// [audio] Under the output lock.
    virtual const IOutputStrings& GetOutputStrings() const = 0;
    /// [audio] Under the output lock.
    virtual IDirtyFlags& GetOutputStringsDirtyFlags() = 0;
    /// [any] Fixed at construction.
    virtual const ICurveInfos& GetOutputCurveInfos() const = 0;
    /// [audio] Under the output lock.
    virtual const IOutputCurves& GetOutputCurves() const = 0;
    /// [audio] Under the output lock.
    virtual IDirtyFlags& GetOutputCurvesDirtyFlags() = 0;
    /// [any] Fixed at construction.
    virtual const ISurfaceInfos& GetOutputSurfaceInfos() const = 0;
    /// [audio] Under the output lock.
    virtual const IOutputSurfaces& GetOutputSurfaces() const = 0;
    /// [audio] Under the output lock.
    virtual IDirtyFlags& GetOutputSurfacesDirtyFlags() = 0;
    /// [any] Fixed at construction.
    virtual const ICustomPropertyInfos& GetOutputCustomPropertyInfos() const = 0;
    /// [audio] Under the output lock.
    virtual const IOutputCustomProperties& GetOutputCustomProperties() const = 0;
    /// [audio] Under the output lock.
    virtual IDirtyFlags& GetOutputCustomPropertiesDirtyFlags() = 0;

    /// [main] The presets that the filter brings with it, fixed at construction.
    virtual const ILegacyPresets& GetLegacyPresets() const = 0;
};

} // namespace Quarx::Audio::DSP
