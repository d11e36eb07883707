#include "analyser/analysis/StereoFieldAnalysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace PluginsFilters {
namespace {

constexpr double kHopSeconds = 0.01;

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
    WidenMovedPositions();
}

// A position that once moved may hold a level until the next reset, and a published value until it is published again,
// so the moved positions only ever widen: the others are 0 in the curves, the sums and the published values alike.
void CStereoFieldAnalysis::WidenMovedPositions() {
    m_moved.first = std::min(m_moved.first, kFirstHeard - (m_reach - 1));
    m_moved.end = std::max(m_moved.end, kEndHeard + (m_reach - 1));
}

void CStereoFieldAnalysis::ProcessAcrossHops(ChannelView left, ChannelView right, int frames) {
    const AddPairsLoop addPairs = GetAddPairsLoop();
    for (int start = 0; start < frames;) {
        const int length = std::min(frames - start, m_hopLength - m_hopFrames);
        m_hop.Add(addPairs, left.From(start), right.From(start), length);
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
    m_hopFrames = 0;
}

// The hop's levels and peaks live only here, on the stack, which stays in the caches from one instance to the next.
void CStereoFieldAnalysis::EndHop() {
    static constexpr PaddedLevels kSilence{};
    const AnalysisLoopTable& loops = GetAnalysisLoops();
    alignas(32) PaddedLevels levels;
    const float highest = m_hop.Merge(loops, levels);
    const bool hadSignal = highest >= m_absoluteThreshold;
    alignas(32) PaddedLevels peaks;
    if (hadSignal) {
        const float threshold = std::max(m_absoluteThreshold, highest * m_relativeThreshold);
        loops.gateAndDraw(levels.data(), {threshold, m_gain, m_reach, m_peakShape.data()}, peaks.data());
    }
    const Ballistics ballistics{m_attackShare, m_releaseShare, CountMaximumHop(), UpdateSums(hadSignal), m_moved};
    m_maximumChanges |= loops.follow(hadSignal ? peaks.data() : kSilence.data(), ballistics, m_instant.data(),
                                     m_maximum.data(), m_sum.data());
    if (hadSignal)
        m_averageShare = 1.0 / static_cast<double>(++m_sumHops);
}

// The instant levels of a hop with signal wait for the next hop or publish, which adds them with its own, so that the
// sums are visited half as often and each addition is still made in the order of the hops.
ESumsUpdate CStereoFieldAnalysis::UpdateSums(bool hadSignal) {
    if (std::exchange(m_sumsLackInstant, false))
        return hadSignal ? ESumsUpdate::kBeforeAndFollowed : ESumsUpdate::kBefore;
    m_sumsLackInstant = hadSignal;
    return ESumsUpdate::kNone;
}

bool CStereoFieldAnalysis::CountMaximumHop() {
    if (m_peakResetHops == 0 || ++m_maximumHops < m_peakResetHops)
        return true;
    m_maximumHops = 0;
    return false;
}

bool CStereoFieldAnalysis::PublishInstant(double* published) const {
    return GetAnalysisLoops().publishLevels(m_instant.data(), m_moved, kEveryGroup, published);
}

bool CStereoFieldAnalysis::PublishMaximum(double* published) {
    return GetAnalysisLoops().publishLevels(m_maximum.data(), m_moved, std::exchange(m_maximumChanges, 0), published);
}

bool CStereoFieldAnalysis::PublishAverage(double* published) {
    const float* const lacking = std::exchange(m_sumsLackInstant, false) ? m_instant.data() : nullptr;
    return GetAnalysisLoops().publishAverage(m_sum.data(), lacking, m_averageShare, m_moved, published);
}

void CStereoFieldAnalysis::ResetMaximum() {
    m_maximum = m_instant;
    m_maximumHops = 0;
    m_maximumChanges = kEveryGroup;
}

void CStereoFieldAnalysis::ResetAverage() {
    m_sum.fill(0);
    m_sumsLackInstant = false;
    m_sumHops = 0;
    m_averageShare = 0;
}

void CStereoFieldAnalysis::Reset() {
    m_hop.Clear();
    m_hopFrames = 0;
    m_instant.fill(0);
    ResetMaximum();
    ResetAverage();
}

} // namespace PluginsFilters
