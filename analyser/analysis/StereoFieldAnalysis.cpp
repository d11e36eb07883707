#include "analyser/analysis/StereoFieldAnalysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace PluginsFilters {
namespace {

constexpr double kHopSeconds = 0.01;

/// A falling curve ends at 0 from here, long before it could turn denormal.
constexpr float kSmallestLevel = 1e-12f;

float DecibelsToLevel(double decibels) {
    return static_cast<float>(std::pow(10.0, decibels / 20));
}

float ShareOfOneHop(double hopSeconds, double timeConstantMilliseconds) {
    if (timeConstantMilliseconds <= 0)
        return 1;
    return static_cast<float>(-std::expm1(-1000 * hopSeconds / timeConstantMilliseconds));
}

} // namespace

void CStereoFieldAnalysis::SetSampleRate(double sampleRate) {
    if (sampleRate > 0)
        m_sampleRate = sampleRate;
    Prepare();
    Reset();
}

void CStereoFieldAnalysis::SetSettings(const AnalysisSettings& settings) {
    m_settings = settings;
    Prepare();
}

void CStereoFieldAnalysis::Prepare() {
    m_hopLength = std::max(1, static_cast<int>(std::lround(m_sampleRate * kHopSeconds)));
    const double hopSeconds = m_hopLength / m_sampleRate;
    m_attackShare = ShareOfOneHop(hopSeconds, m_settings.attackMilliseconds);
    m_releaseShare = ShareOfOneHop(hopSeconds, m_settings.releaseMilliseconds);
    m_peakResetHops = 0;
    if (m_settings.peakResetSeconds > 0)
        m_peakResetHops = std::max<int64_t>(1, std::llround(m_settings.peakResetSeconds / hopSeconds));
    m_absoluteThreshold = DecibelsToLevel(m_settings.absoluteThresholdDecibels);
    m_relativeThreshold = DecibelsToLevel(m_settings.relativeThresholdDecibels);
    m_gain = DecibelsToLevel(m_settings.gainDecibels);
    PreparePeakShape();
}

// A raised cosine that is 1 at the source and reaches 0 at the half width.
void CStereoFieldAnalysis::PreparePeakShape() {
    const double precision = std::clamp(m_settings.precisionPercent / 100, 0.0, 1.0);
    const double halfWidth = std::lerp(double{kWidestReach}, 1.0, precision);
    m_reach = static_cast<int>(std::ceil(halfWidth));
    for (int distance = 0; distance < m_reach; ++distance)
        m_peakShape[distance] = static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * distance / halfWidth));
}

void CStereoFieldAnalysis::Process(ChannelView left, ChannelView right, int frames) {
    for (int start = 0; start < frames;) {
        const int length = std::min(frames - start, m_hopLength - m_hopFrames);
        m_hop.Add(m_settings.panLaw, left.From(start), right.From(start), length);
        Advance(length);
        start += length;
    }
}

void CStereoFieldAnalysis::ProcessSilence(int frames) {
    while (frames > 0) {
        const int length = std::min(frames, m_hopLength - m_hopFrames);
        Advance(length);
        frames -= length;
    }
}

void CStereoFieldAnalysis::Advance(int frames) {
    m_hopFrames += frames;
    if (m_hopFrames < m_hopLength)
        return;
    EndHop();
    m_hop.Clear();
    m_hopFrames = 0;
}

void CStereoFieldAnalysis::EndHop() {
    const float highest = std::ranges::max(m_hop.GetLevels());
    const bool hadSignal = highest >= m_absoluteThreshold;
    Follow(hadSignal ? DrawPeaks(GateAndScale(highest)) : PositionLevels{});
    HoldMaximum();
    if (hadSignal)
        AccumulateAverage();
}

// Gating each position's highest level is the same as gating every pair, and much cheaper.
PositionLevels CStereoFieldAnalysis::GateAndScale(float highest) const {
    const float threshold = std::max(m_absoluteThreshold, highest * m_relativeThreshold);
    PositionLevels levels = m_hop.GetLevels();
    for (float& level : levels)
        level = level >= threshold ? std::min(level * m_gain, 1.0f) : 0.0f;
    return levels;
}

// Where peaks overlap the highest counts, so that neighbours never add up to more than was heard.
PositionLevels CStereoFieldAnalysis::DrawPeaks(const PositionLevels& levels) const {
    PositionLevels peaks = levels;
    for (int distance = 1; distance < m_reach; ++distance) {
        const float weight = m_peakShape[distance];
        for (int position = kWidestReach; position < kPositionCount - kWidestReach; ++position) {
            const float neighbour = std::max(levels[position - distance], levels[position + distance]);
            peaks[position] = std::max(peaks[position], weight * neighbour);
        }
    }
    return peaks;
}

void CStereoFieldAnalysis::Follow(const PositionLevels& target) {
    const float attackShare = m_attackShare;
    const float releaseShare = m_releaseShare;
    for (int position = 0; position < kPositionCount; ++position) {
        const float gap = target[position] - m_instant[position];
        const float level = m_instant[position] + gap * (gap > 0 ? attackShare : releaseShare);
        m_instant[position] = level >= kSmallestLevel ? std::min(level, 1.0f) : 0.0f;
    }
}

void CStereoFieldAnalysis::HoldMaximum() {
    if (m_peakResetHops > 0 && ++m_maximumHops >= m_peakResetHops)
        ResetMaximum();
    for (int position = 0; position < kPositionCount; ++position)
        m_maximum[position] = std::max(m_maximum[position], m_instant[position]);
}

void CStereoFieldAnalysis::AccumulateAverage() {
    for (int position = 0; position < kPositionCount; ++position)
        m_sum[position] += m_instant[position];
    ++m_sumHops;
}

PositionLevels CStereoFieldAnalysis::GetAverage() const {
    PositionLevels average{};
    if (m_sumHops == 0)
        return average;
    const double share = 1.0 / static_cast<double>(m_sumHops);
    for (int position = 0; position < kPositionCount; ++position)
        average[position] = static_cast<float>(m_sum[position] * share);
    return average;
}

void CStereoFieldAnalysis::ResetMaximum() {
    m_maximum = m_instant;
    m_maximumHops = 0;
}

void CStereoFieldAnalysis::ResetAverage() {
    m_sum.fill(0);
    m_sumHops = 0;
}

void CStereoFieldAnalysis::Reset() {
    m_hop.Clear();
    m_hopFrames = 0;
    m_instant.fill(0);
    ResetMaximum();
    ResetAverage();
}

} // namespace PluginsFilters
