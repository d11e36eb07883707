#pragma once

#include "analyser/analysis/PositionHistogram.h"

#include <cstdint>

namespace PluginsFilters {

/// What the user has chosen, in the units of the parameters.
struct AnalysisSettings {
    double precisionPercent = 75;
    double attackMilliseconds = 10;
    double releaseMilliseconds = 300;
    double peakResetSeconds = 0; ///< 0 is never.
    double absoluteThresholdDecibels = -80;
    double relativeThresholdDecibels = -60;
    double gainDecibels = 0;
    EPanLaw panLaw = EPanLaw::kCosine;
};

/// Turns a stereo signal into three curves of level over position, all within 0 to 1.
///
/// Time runs in hops of 10 ms that are counted in samples, so it does not matter how the signal is cut into calls.
/// No operation allocates. One thread at a time.
class CStereoFieldAnalysis {
public:
    CStereoFieldAnalysis() { Prepare(); }

    /// Starts the analysis again.
    void SetSampleRate(double sampleRate);
    void SetSettings(const AnalysisSettings& settings);

    void Process(ChannelView left, ChannelView right, int frames);
    void ProcessSilence(int frames);

    void ResetMaximum();
    void ResetAverage();
    /// Starts all three curves and the hop again.
    void Reset();

    const PositionLevels& GetInstant() const { return m_instant; }
    const PositionLevels& GetMaximum() const { return m_maximum; }
    /// The mean of the instant curve over the hops that had signal.
    PositionLevels GetAverage() const;

private:
    /// How far a source is drawn to each side at the lowest precision, in table steps.
    static constexpr int kWidestReach = kStepsPerUnit / 4;

    void Prepare();
    void PreparePeakShape();

    /// Counts up to one hop's worth of frames and ends the hop when it is full.
    void Advance(int frames);
    void EndHop();
    PositionLevels GateAndScale(float highest) const;
    PositionLevels DrawPeaks(const PositionLevels& levels) const;
    void Follow(const PositionLevels& target);
    void HoldMaximum();
    void AccumulateAverage();

    AnalysisSettings m_settings;
    double m_sampleRate = 44100;

    // Derived from the two above.
    int m_hopLength = 0;
    float m_attackShare = 0; ///< How much of the way to the target one hop covers.
    float m_releaseShare = 0;
    int64_t m_peakResetHops = 0;
    float m_absoluteThreshold = 0;
    float m_relativeThreshold = 0;
    float m_gain = 0;
    int m_reach = 0;
    std::array<float, kWidestReach> m_peakShape{}; ///< The weight at each distance below the reach.

    CPositionHistogram m_hop;
    int m_hopFrames = 0;
    PositionLevels m_instant{};
    PositionLevels m_maximum{};
    int64_t m_maximumHops = 0;
    std::array<double, kPositionCount> m_sum{};
    int64_t m_sumHops = 0;
};

} // namespace PluginsFilters
