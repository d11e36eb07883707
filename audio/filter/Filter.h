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
/// The descriptions never change after construction and may be read from any thread. `Init` runs where the host sets
/// up processing. Everything that processes or publishes runs on the audio thread, or on the plug-in's own thread while
/// the host is idle; those calls are kept apart from each other only for a filter that `NeedsProcessingLock`.
class IFilter {
public:
    virtual ~IFilter() = default;

    /// A new filter of the same class, owned by the caller.
    virtual IFilter* Clone() const = 0;
    virtual const IConstFilterProductInfo& GetProductInfo() const = 0;

    /// Called again whenever the sample rate, the block size or the layout changes. May allocate.
    virtual void Init(double sampleRate, const ProcessingSetup& setup) = 0;

    virtual const IParamInfos& GetParamInfos() const = 0;
    virtual const IStringInfos& GetStringInfos() const = 0;
    virtual const ICurveInfos& GetCurveInfos() const = 0;
    virtual const ISurfaceInfos& GetSurfaceInfos() const = 0;
    virtual const ICustomPropertyInfos& GetCustomPropertyInfos() const = 0;

    /// Takes over the input values whose dirty flags are raised.
    virtual void SetProperties(const IConstFilterProperties& properties) = 0;

    virtual const IProcessInfo& GetProcessInfo() const = 0;
    /// The configuration that `Init` chose.
    virtual const IIOConfiguration& GetIOConfiguration() const = 0;

    /// Both in frames; a negative tail is endless.
    virtual int GetTailSize() const = 0;
    virtual int GetLatency() const = 0;

    virtual void Process(const ProcessContext& context) = 0;
    /// For a block whose inputs are all silent; they are not read. False when the outputs were silenced, not computed.
    virtual bool ProcessSilence(const ProcessContext& context) = 0;
    /// Forgets the signal so far.
    virtual void Reset() = 0;

    virtual bool HandlesBypass() const = 0;
    virtual void SetBypass(bool bypass) = 0;
    /// Asked once, when the plug-in is built.
    virtual bool NeedsProcessingLock() const = 0;

    /// Null leaves the pace of the outputs to the plug-in.
    virtual IOutputDataSync* GetOutputDataSync() = 0;
    /// Collects new results, when outputs are due.
    virtual void UpdateOutputs() = 0;
    /// Copies the results into the output objects and raises their flags. Runs under the plug-in's output lock.
    virtual void PublishOutputs() = 0;

    /// Output parameters go to the host and to MIDI, private ones only to the editor.
    virtual const IParamInfos& GetOutputParamInfos() const = 0;
    virtual const IConstParamsValues& GetOutputParamsValues() const = 0;
    virtual const IParamInfos& GetPrivateOutputParamInfos() const = 0;
    virtual const IConstParamsValues& GetPrivateOutputParamsValues() const = 0;

    /// Descriptions, values and flags go together by index. Whoever publishes a value clears its flag.
    virtual const IStringInfos& GetOutputStringInfos() const = 0;
    virtual const IOutputStrings& GetOutputStrings() const = 0;
    virtual IDirtyFlags& GetOutputStringsDirtyFlags() = 0;
    virtual const ICurveInfos& GetOutputCurveInfos() const = 0;
    virtual const IOutputCurves& GetOutputCurves() const = 0;
    virtual IDirtyFlags& GetOutputCurvesDirtyFlags() = 0;
    virtual const ISurfaceInfos& GetOutputSurfaceInfos() const = 0;
    virtual const IOutputSurfaces& GetOutputSurfaces() const = 0;
    virtual IDirtyFlags& GetOutputSurfacesDirtyFlags() = 0;
    virtual const ICustomPropertyInfos& GetOutputCustomPropertyInfos() const = 0;
    virtual const IOutputCustomProperties& GetOutputCustomProperties() const = 0;
    virtual IDirtyFlags& GetOutputCustomPropertiesDirtyFlags() = 0;

    virtual const ILegacyPresets& GetLegacyPresets() const = 0;
};

} // namespace Quarx::Audio::DSP
