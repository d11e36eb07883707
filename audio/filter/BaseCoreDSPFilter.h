#pragma once

#include "audio/filter/FilterProperties.h"
#include "datamodel/info/CurveInfo.h"
#include "datamodel/info/CustomPropertyInfo.h"
#include "datamodel/info/StringInfo.h"
#include "datamodel/info/SurfaceInfo.h"

namespace Quarx::Audio::DSP {

/// The base of all filters. It keeps the descriptions, sees to silence and tails, and answers every optional question
/// with "nothing". A filter adds `Clone`, `GetProductInfo`, `GetProcessInfo` and the hooks that it needs.
class CBaseCoreDSPFilter : public virtual IFilter {
public:
    void Init(double sampleRate, const ProcessingSetup& setup) override;

    const IParamInfos& GetParamInfos() const override { return m_paramInfos; }
    const IStringInfos& GetStringInfos() const override { return m_stringInfos; }
    const ICurveInfos& GetCurveInfos() const override { return m_curveInfos; }
    const ISurfaceInfos& GetSurfaceInfos() const override { return m_surfaceInfos; }
    const ICustomPropertyInfos& GetCustomPropertyInfos() const override { return m_customPropertyInfos; }
    void SetProperties(const IConstFilterProperties& properties) override;

    const IIOConfiguration& GetIOConfiguration() const override;
    int GetTailSize() const override { return m_tailSize; }
    int GetLatency() const override { return m_latency; }

    /// Inline, so that a final filter that restates it calls its own hooks directly.
    void Process(const ProcessContext& context) override {
        m_silentFrames = 0;
        RunBlock(context);
    }
    /// Runs the filter on silence, in whole blocks, until the tail is over. From then on only the time and the
    /// input values reach it.
    bool ProcessSilence(const ProcessContext& context) override;
    void Reset() override { OnReset(); }

    bool HandlesBypass() const override { return false; }
    void SetBypass(bool bypass) override { m_bypass = bypass; }
    bool NeedsProcessingLock() const override { return false; }

    IOutputDataSync* GetOutputDataSync() override { return nullptr; }
    void UpdateOutputs() override;
    void PublishOutputs() override {}

    const IParamInfos& GetOutputParamInfos() const override { return m_outputParamInfos; }
    const IConstParamsValues& GetOutputParamsValues() const override { return m_none.values; }
    const IParamInfos& GetPrivateOutputParamInfos() const override { return m_privateOutputParamInfos; }
    const IConstParamsValues& GetPrivateOutputParamsValues() const override { return m_none.values; }
    const IStringInfos& GetOutputStringInfos() const override { return m_outputStringInfos; }
    const IOutputStrings& GetOutputStrings() const override { return m_none.strings; }
    IDirtyFlags& GetOutputStringsDirtyFlags() override { return m_none.flags; }
    const ICurveInfos& GetOutputCurveInfos() const override { return m_outputCurveInfos; }
    const IOutputCurves& GetOutputCurves() const override { return m_none.curves; }
    IDirtyFlags& GetOutputCurvesDirtyFlags() override { return m_none.flags; }
    const ISurfaceInfos& GetOutputSurfaceInfos() const override { return m_outputSurfaceInfos; }
    const IOutputSurfaces& GetOutputSurfaces() const override { return m_none.surfaces; }
    IDirtyFlags& GetOutputSurfacesDirtyFlags() override { return m_none.flags; }
    const ICustomPropertyInfos& GetOutputCustomPropertyInfos() const override { return m_outputCustomPropertyInfos; }
    const IOutputCustomProperties& GetOutputCustomProperties() const override { return m_none.customProperties; }
    IDirtyFlags& GetOutputCustomPropertiesDirtyFlags() override { return m_none.flags; }
    const ILegacyPresets& GetLegacyPresets() const override { return m_none.presets; }

protected:
    template <class Interface>
    using TInfos = CoreUtilities::TCollection<typename Interface::Record, Interface>;

    /// From `Init`, once the sample rate and the connected channels are known.
    virtual void OnSampleRateChanged(const ProcessingSetup& /*setup*/) {}
    /// From `Reset`, and at the end of `Init`.
    virtual void OnReset() {}
    /// From `SetProperties`, with all the values, when any parameter changed.
    virtual void OnParamsChanged(const IConstParamsValues& /*values*/) {}

    /// The sample loop. Inputs and outputs may share memory. When there are variations, a filter hands their current
    /// set to `SetProperties` before the loop and their pending set after it.
    virtual void ProcessBlock(const IConstAudioStreams& /*inputs*/, IAudioStreams& /*outputs*/, int /*frames*/,
                              const IConstFilterPropertiesVariations* /*variations*/) {}
    /// After every block that was not skipped, even one without streams.
    virtual void OnBlockProcessed(const ProcessContext& /*context*/) {}
    /// Asked for each silent block after the tail.
    virtual bool NeedsProcessingWhenSilent() const { return false; }
    virtual void OnFramesSkipped(int /*frames*/) {}

    /// From `UpdateOutputs`, in this order.
    virtual void OnBeforeCollectNewData() {}
    virtual void CollectNewData() {}

    /// For constructors: each copies the descriptions and answers their number.
    int SetParamInfos(const IParamInfos& infos);
    int SetOutputParamInfos(const IParamInfos& infos);
    int SetOutputStringInfos(const IStringInfos& infos);
    int SetOutputCurveInfos(const ICurveInfos& infos);
    int SetOutputSurfaceInfos(const ISurfaceInfos& infos);

    double GetSampleRate() const { return m_sampleRate; }
    int GetConnectedInputsCount() const { return m_connectedInputs; }
    int GetConnectedOutputsCount() const { return m_connectedOutputs; }
    bool IsBypassed() const { return m_bypass; }
    void SetTailSize(int frames) { m_tailSize = frames; }
    void SetLatency(int frames) { m_latency = frames; }

    /// Filled by the constructor of the filter, and left alone afterwards.
    TInfos<DataModel::Objects::IConstParamInfo> m_paramInfos;
    TInfos<DataModel::Objects::IConstStringInfo> m_stringInfos;
    TInfos<DataModel::Objects::IConstCurveInfo> m_curveInfos;
    TInfos<DataModel::Objects::IConstSurfaceInfo> m_surfaceInfos;
    TInfos<DataModel::Objects::IConstCustomPropertyInfo> m_customPropertyInfos;
    TInfos<DataModel::Objects::IConstParamInfo> m_outputParamInfos;
    TInfos<DataModel::Objects::IConstParamInfo> m_privateOutputParamInfos;
    TInfos<DataModel::Objects::IConstStringInfo> m_outputStringInfos;
    TInfos<DataModel::Objects::IConstCurveInfo> m_outputCurveInfos;
    TInfos<DataModel::Objects::IConstSurfaceInfo> m_outputSurfaceInfos;
    TInfos<DataModel::Objects::IConstCustomPropertyInfo> m_outputCustomPropertyInfos;

private:
    struct SEmptyCollections {
        CParamsValues values;
        Containers::ValueVector<const char*> strings;
        Containers::TPointersValueVector<Math::IFunction> curves;
        Containers::TPointersValueVector<Math::IBinaryFunction> surfaces;
        Containers::TPointersValueVector<DataModel::Objects::IDynamicPropertyValue> customProperties;
        CDirtyFlags flags;
        CLegacyPresets presets;
    };

    void RunBlock(const ProcessContext& context) {
        if (context.inputs && context.outputs)
            ProcessBlock(*context.inputs, *context.outputs, context.frames, context.variations);
        OnBlockProcessed(context);
    }
    void SkipBlock(const ProcessContext& context);

    double m_sampleRate = 0;
    int m_tailSize = 0;
    int m_latency = 0;
    bool m_bypass = false;
    int m_connectedInputs = 0;
    int m_connectedOutputs = 0;
    int m_configurationIndex = kMainConfiguration;
    int64_t m_silentFrames = 0;
    SEmptyCollections m_none;
};

} // namespace Quarx::Audio::DSP
