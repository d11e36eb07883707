#pragma once

#include "analyser/analysis/AnalysisLoopTable.h"

#include <cstdint>
#include <span>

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

/// [owner] Turns a stereo signal into three curves of level over position, all within 0 to 1.
///
/// Time runs in hops of 10 ms that are counted in samples, so it does not matter how the signal is cut into calls.
/// No operation allocates.
class CStereoFieldAnalysis {
public:
    CStereoFieldAnalysis() { Prepare(); }

    /// Starts the analysis again.
    void SetSampleRate(double sampleRate);
    void SetSettings(const AnalysisSettings& settings);

    /// Inline where the block ends inside the hop, as most blocks do: they add all their pairs at once.
    void Process(ChannelView left, ChannelView right, int frames) {
        if (frames > 0 && frames < m_hopLength - m_hopFrames) {
            m_hop.Add(GetAddPairsLoop(), left, right, frames);
            m_hopFrames += frames;
        } else {
            ProcessAcrossHops(left, right, frames);
        }
    }
    void ProcessSilence(int frames);

    void ResetMaximum();
    void ResetAverage();
    /// Starts all three curves and the hop again.
    void Reset();

    std::span<const float, kPositionCount> GetMaximum() const { return std::span(m_maximum).first<kPositionCount>(); }
    /// Each writes its curve over `kPositionCount` published values, and answers whether any of them changed. The
    /// values must be those that the same call wrote the last time, or 0 for the first; only those from
    /// `kFirstPublished` up to `kEndPublished` can change.
    bool PublishInstant(double* published) const;
    bool PublishMaximum(double* published);
    /// The average is the mean of the instant curve over the hops that had signal.
    bool PublishAverage(double* published);

private:
    AddPairsLoop GetAddPairsLoop() const { return GetAnalysisLoops().addPairs[static_cast<int>(m_settings.panLaw)]; }
    void ProcessAcrossHops(ChannelView left, ChannelView right, int frames);
    void Prepare();
    void PreparePeakShape();
    void WidenMovedPositions();

    /// Counts up to one hop's worth of frames and ends the hop when it is full.
    void Advance(int frames);
    void EndHop();
    /// Counts the hop towards the reset of the maximum, and answers whether the maximum is kept.
    bool CountMaximumHop();
    /// Answers what the hop adds to the sums, and notes what it leaves to the next.
    ESumsUpdate UpdateSums(bool hadSignal);

    AnalysisSettings m_settings;
    double m_sampleRate = 44100;
    /// The frames of the hop so far. Beside the settings, which every block reads with it.
    int m_hopFrames = 0;

    // Derived from the settings and the sample rate.
    int m_hopLength = 0;
    float m_attackShare = 0; ///< How much of the way to the target one hop covers.
    float m_releaseShare = 0;
    int64_t m_peakResetHops = 0;
    float m_absoluteThreshold = 0;
    float m_relativeThreshold = 0;
    float m_gain = 0;
    int m_reach = 0;
    std::array<float, kWidestReach> m_peakShape{}; ///< The weight at each distance below the reach.
    /// Where a peak has reached since the analysis was made, which the curves' loops visit and no other.
    MovedPositions m_moved{kFirstHeard, kEndHeard};

    // What lasts from hop to hop, and nothing else, so that an instance among many keeps little in the caches. The
    // curves are padded like the histogram's tables; the padding stays 0.
    CPositionHistogram m_hop;
    alignas(32) PaddedLevels m_instant{};
    alignas(32) PaddedLevels m_maximum{};
    int64_t m_maximumHops = 0;
    alignas(32) std::array<double, kHistogramStride> m_sum{};
    int64_t m_sumHops = 0;
    double m_averageShare = 0; ///< 1 / m_sumHops, or 0 before the first hop with signal.
    /// Whether the sums still lack the instant levels of the last hop, which had signal.
    bool m_sumsLackInstant = false;
    /// The groups whose maximum may differ from the published one. Beside what a hop with signal writes anyway.
    PositionGroups m_maximumChanges = kEveryGroup;
};

} // namespace PluginsFilters
