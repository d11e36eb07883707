#pragma once

#include "audio/filter/BaseCoreDSPFilter.h"
#include "audio/filter/OutputDataSync.h"
#include "audio/filter/ProductInfo.h"
#include "audio/layout/ProcessInfo.h"
#include "math/algebra/Constants.h"
#include "tests/support/plugin/TestPropertyValue.h"

#include <array>
#include <functional>
#include <string_view>

namespace Quarx::Testing {

struct STestFilterOptions {
    const char* name = "Test Filter";
    int inputs = 2;
    int outputs = 2;

    /// Reported only: the audio is not delayed.
    int latency = 0;

    /// One input and one output each of a string, a curve, a surface and a custom property.
    bool hasObjects = true;

    /// The output "Peak", from 0 to 1, and the private output "Blocks".
    bool hasOutputParams = true;

    /// "Silent" (gain 0) and "Loud" (gain 2, mode 3).
    bool hasBuiltInPresets = false;
    bool hasOwnSync = false;
    bool needsProcessingLock = false;

    /// Sends on every MIDI event that it receives.
    bool echoesMIDI = false;

    /// Runs inside "Init", "SetProperties", "ProcessBlock" and "UpdateOutputs", and is given that name.
    std::function<void(std::string_view call)> onCall = {};
};

/// A gain with every kind of input and output. Each output object echoes the input of its kind: the text, the curve's
/// and the surface's value at the origin, the property's number. Its blocks allocate nothing.
class CTestFilter : public Audio::DSP::CBaseCoreDSPFilter {
public:
    /// From 0 to 2, at 1; whole, from 0 to 3, at 0; a trigger. A plug-in has its bypass before them.
    enum EParam : int { kGain, kMode, kTrigger, kParamCount };

    /// What the filter was last given.
    struct SSeen {
        std::array<double, kParamCount> params{};
        std::array<char, 64> text{};
        double curve = 0;
        double surface = 0;
        int property = 0;
        Audio::DSP::ProcessingSetup setup;
        double sampleRate = 0;
        int inits = 0;
        int blocks = 0;
        int skippedFrames = 0;
        int updates = 0;
        int midiEvents = 0;
        double tempo = 0;
        int64_t samplePosition = 0;
    };

    explicit CTestFilter(STestFilterOptions options = {});

    /// For the thread that runs the filter.
    const SSeen& GetSeen() const { return m_seen; }

    /// To add buses and configurations before the filter is used.
    Audio::DSP::CProcessInfo& EditProcessInfo() { return m_processInfo; }

    IFilter* Clone() const override { return new CTestFilter(m_options); }
    const Audio::DSP::IConstFilterProductInfo& GetProductInfo() const override { return m_productInfo; }
    const Audio::DSP::IProcessInfo& GetProcessInfo() const override { return m_processInfo; }
    const Audio::DSP::ILegacyPresets& GetLegacyPresets() const override { return m_presets; }
    bool NeedsProcessingLock() const override { return m_options.needsProcessingLock; }
    Audio::DSP::IOutputDataSync* GetOutputDataSync() override;
    void SetProperties(const Audio::DSP::IConstFilterProperties& properties) override;

    void PublishOutputs() override;
    const Audio::DSP::IConstParamsValues& GetOutputParamsValues() const override { return m_outputValues; }
    const Audio::DSP::IConstParamsValues& GetPrivateOutputParamsValues() const override { return m_privateValues; }
    const Audio::DSP::IOutputStrings& GetOutputStrings() const override { return m_strings; }
    const Audio::DSP::IOutputCurves& GetOutputCurves() const override { return m_curves; }
    const Audio::DSP::IOutputSurfaces& GetOutputSurfaces() const override { return m_surfaces; }
    const Audio::DSP::IOutputCustomProperties& GetOutputCustomProperties() const override { return m_properties; }
    Audio::DSP::IDirtyFlags& GetOutputStringsDirtyFlags() override { return m_flags[Audio::DSP::kStrings]; }
    Audio::DSP::IDirtyFlags& GetOutputCurvesDirtyFlags() override { return m_flags[Audio::DSP::kCurves]; }
    Audio::DSP::IDirtyFlags& GetOutputSurfacesDirtyFlags() override { return m_flags[Audio::DSP::kSurfaces]; }
    Audio::DSP::IDirtyFlags& GetOutputCustomPropertiesDirtyFlags() override {
        return m_flags[Audio::DSP::kCustomProperties];
    }

private:
    void OnSampleRateChanged(const Audio::DSP::ProcessingSetup& setup) override;
    void ProcessBlock(const Audio::DSP::IConstAudioStreams& inputs, Audio::DSP::IAudioStreams& outputs, int frames,
                      const Audio::DSP::IConstFilterPropertiesVariations* variations) override;
    void OnBlockProcessed(const Audio::DSP::ProcessContext& context) override;
    void OnFramesSkipped(int frames) override;
    void CollectNewData() override;

    void AddOutputParams();
    void AddObjects();
    void Report(std::string_view call) const;

    STestFilterOptions m_options;
    Audio::DSP::CFilterProductInfo m_productInfo;
    Audio::DSP::CProcessInfo m_processInfo;
    Audio::DSP::CLegacyPresets m_presets;
    Audio::DSP::COutputDataSync m_sync;
    SSeen m_seen;
    float m_peak = 0;

    Audio::DSP::CDynamicParamsValues m_outputValues;
    Audio::DSP::CDynamicParamsValues m_privateValues;
    decltype(SSeen::text) m_text{};
    Math::CConstantFunction m_curve;
    Math::CConstantBinaryFunction m_surface;
    CTestPropertyValue m_property;
    Containers::ValueVector<const char*> m_strings;
    Containers::TPointersValueVector<Math::IFunction> m_curves;
    Containers::TPointersValueVector<Math::IBinaryFunction> m_surfaces;
    Containers::TPointersValueVector<DataModel::Objects::IDynamicPropertyValue> m_properties;
    Audio::DSP::TPerInputKind<Audio::DSP::CDirtyFlags> m_flags;
};

} // namespace Quarx::Testing
