#pragma once

#include "analyser/filter/Descriptions.h"
#include "audio/filter/BaseCoreDSPFilter.h"
#include "audio/layout/ProcessInfo.h"
#include "math/algebra/Aggregates.h"
#include "math/tables/LUTFunction.h"

namespace PluginsFilters {

/// The stereo-field analyser as a filter: two inputs, no outputs, and four curves. See docs/analyser.md.
class COrbalynMulti final : public Quarx::Audio::DSP::CBaseCoreDSPFilter {
public:
    COrbalynMulti();
    COrbalynMulti(const COrbalynMulti&) = delete;
    COrbalynMulti& operator=(const COrbalynMulti&) = delete;

    IFilter* Clone() const override { return new COrbalynMulti; }
    const Quarx::Audio::DSP::IConstFilterProductInfo& GetProductInfo() const override;
    const Quarx::Audio::DSP::IProcessInfo& GetProcessInfo() const override { return m_processInfo; }

    /// The base's, restated so that its calls of this class's hooks go direct.
    void Process(const Quarx::Audio::DSP::ProcessContext& context) override { CBaseCoreDSPFilter::Process(context); }

    /// The published curves change here and nowhere else.
    void PublishOutputs() override;
    const Quarx::Audio::DSP::IOutputCurves& GetOutputCurves() const override { return m_curves; }
    Quarx::Audio::DSP::IDirtyFlags& GetOutputCurvesDirtyFlags() override { return m_curveFlags; }

private:
    using LevelCurve = Quarx::Math::TLUTFunction<Quarx::Core::TSplineTable<double>>;

    void OnSampleRateChanged(const Quarx::Audio::DSP::ProcessingSetup& setup) override;
    void OnReset() override { m_analysis.Reset(); }
    void OnParamsChanged(const Quarx::Audio::DSP::IConstParamsValues& values) override;
    void ProcessBlock(const Quarx::Audio::DSP::IConstAudioStreams& inputs, Quarx::Audio::DSP::IAudioStreams& outputs,
                      int frames, const Quarx::Audio::DSP::IConstFilterPropertiesVariations* variations) override;
    void OnFramesSkipped(int frames) override { m_analysis.ProcessSilence(frames); }

    void MakeCurves();
    /// Lets `fill` write the curve's published values, and flags the curve when any of them changed.
    template <class Fill>
    void Publish(ECurve curve, Fill&& fill);
    bool HasTriggered(EParam trigger, const Quarx::Audio::DSP::IConstParamsValues& values);

    Quarx::Audio::DSP::CProcessInfo m_processInfo;
    CStereoFieldAnalysis m_analysis;
    std::array<double, kParamCount> m_triggerValues{};

    std::array<LevelCurve, kZones> m_levelCurves;
    Quarx::Math::CJoinedFunctions m_zones;
    Quarx::Containers::TPointersValueVector<Quarx::Math::IFunction> m_curves;
    Quarx::Audio::DSP::CDirtyFlags m_curveFlags;
};

} // namespace PluginsFilters
