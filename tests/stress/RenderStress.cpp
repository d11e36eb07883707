/*
 * Each block goes through one sequence: pick a length, fill the inputs, perhaps move a control,
 * post MIDI, poison the outputs, render, then compare outputs with inputs byte for byte. A single
 * generator feeds all the random choices, so the order and number of draws decide what a seed
 * plays; an extra draw anywhere changes everything after it. The buffers get their full size in
 * the constructor and are reused, which keeps rendering free of allocations here.
 */
#include "tests/stress/RenderStress.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace Quarx::Testing {
namespace {

using Limits = std::numeric_limits<float>;

/// What a broken source or a decaying tail hands over, among the music.
const float kOddSamples[] = {Limits::quiet_NaN(),
                             -Limits::quiet_NaN(),
                             std::bit_cast<float>(0x7FA00001u), // signalling, with a payload
                             std::bit_cast<float>(0xFFC12345u),
                             Limits::infinity(),
                             -Limits::infinity(),
                             Limits::denorm_min(),
                             -Limits::denorm_min(),
                             1e-40f,
                             -3e-39f,
                             -0.0f,
                             Limits::max(),
                             -Limits::max()};

constexpr uint32_t kPercent = 100;
constexpr uint32_t kOddSamplePercent = 3;
constexpr uint32_t kOddBlockPercent = 10;
constexpr uint32_t kAutomatedBlockPercent = 40;
constexpr uint32_t kBypassedBlockPercent = 5;
constexpr int kMaxPacketsInABlock = 6;
// Lies outside the music's range of -1 to 1 and is not among the odd samples, so a frame that the
// render leaves unwritten cannot pass for its input.
constexpr float kPoisonPattern = 12345.0f;

constexpr uint8_t kProgramChange = 0xC0;
// The high half of each status; PostMIDI puts a random channel in the low half.
const uint8_t kStatusBytes[] = {0x80, 0x90, 0xA0, 0xB0, kProgramChange, 0xD0, 0xE0};

} // namespace

CRenderStress::CRenderStress(HostApp::CInstance& instance, uint32_t seed)
    : m_instance(instance), m_controlCount(instance.GetControlCount()), m_random(seed) {
    for (std::vector<float>& channel : m_inputs)
        channel.resize(kMaxStressBlockFrames);
    for (std::vector<float>& channel : m_outputs)
        channel.resize(kMaxStressBlockFrames);
}

bool CRenderStress::RenderBlock() {
    // A fixed length takes no draw, so the same seed plays different samples with it than without.
    // It must not exceed kMaxStressBlockFrames, the size of the buffers.
    const int32_t frames =
        m_fixedFrames > 0 ? m_fixedFrames : std::uniform_int_distribution<int32_t>(1, kMaxStressBlockFrames)(m_random);
    FillBlock(frames);
    if (m_isAutomated)
        Automate();
    PostMIDI(frames);

    for (std::vector<float>& channel : m_outputs)
        std::fill_n(channel.begin(), frames, kPoisonPattern);
    const float* const inputs[] = {m_inputs[0].data(), m_inputs[1].data()};
    float* const outputs[] = {m_outputs[0].data(), m_outputs[1].data()};
    m_instance.Render(inputs, outputs, frames);

    for (size_t channel = 0; channel < m_inputs.size(); ++channel) {
        // Bits are compared, not floats: NaN never equals itself, and -0.0 equals 0.0 although
        // their bits differ.
        if (std::memcmp(m_inputs[channel].data(), m_outputs[channel].data(), frames * sizeof(float)) != 0)
            return false;
    }
    return true;
}

float CRenderStress::MakeSample() {
    if (m_random() % kPercent < kOddSamplePercent)
        return MakeOddSample();
    return std::uniform_real_distribution<float>(-1, 1)(m_random);
}

float CRenderStress::MakeOddSample() {
    return kOddSamples[m_random() % std::size(kOddSamples)];
}

// A pair with a sample that is NaN or infinite is silence, and a denormal sample is as good as 0.
void CRenderStress::SilenceWhatTheAnalysisIgnores(int32_t frames) {
    auto& [left, right] = m_inputs;
    for (int32_t frame = 0; frame < frames; ++frame) {
        // One bad side silences both: a left of NaN with a right of 0.5 becomes 0 and 0.
        if (!std::isfinite(left[frame]) || !std::isfinite(right[frame]))
            left[frame] = right[frame] = 0;
        for (float* sample : {&left[frame], &right[frame]}) {
            // Limits::min() is the smallest normal float, about 1.2e-38, so 1e-40 and -3e-39
            // become 0, and -0.0 loses its sign.
            if (std::fabs(*sample) < Limits::min())
                *sample = 0;
        }
    }
}

void CRenderStress::FillBlock(int32_t frames) {
    // Whole blocks of one odd value take the silent path of a block, or push every sample of it through the analysis.
    const bool isOdd = m_random() % kPercent < kOddBlockPercent;
    // Drawn even for an ordinary block, which leaves it unused. In an odd block it fills both
    // channels and no further samples are drawn.
    const float odd = MakeOddSample();
    for (std::vector<float>& channel : m_inputs) {
        for (int32_t frame = 0; frame < frames; ++frame)
            channel[frame] = isOdd ? odd : MakeSample();
    }
    // Runs after the last draw for the samples and draws nothing itself, so both settings stay in
    // step.
    if (m_silencesIgnoredSamples)
        SilenceWhatTheAnalysisIgnores(frames);
}

void CRenderStress::Automate() {
    if (m_random() % kPercent < kBypassedBlockPercent)
        m_instance.SetBypassed(m_random() % 2);
    if (m_random() % kPercent >= kAutomatedBlockPercent)
        return;
    // Control 1 is the bypass; the others are the filter's, over the host's whole range.
    const int32_t control = std::uniform_int_distribution<int32_t>(2, m_controlCount)(m_random);
    // The cast spreads the 32 random bits over negative values too: 0xFFFFFFFF becomes -1.
    m_instance.SetControlValue(control, static_cast<int32_t>(m_random()));
}

void CRenderStress::PostMIDI(int32_t frames) {
    const int packets = static_cast<int>(m_random() % (kMaxPacketsInABlock + 1));
    for (int packet = 0; packet < packets; ++packet) {
        const uint8_t status = kStatusBytes[m_random() % std::size(kStatusBytes)] | (m_random() % 16);
        // The status has been drawn by now, but not the time or data, so leaving program changes
        // out alters the later draws.
        if ((status & 0xF0) == kProgramChange && !m_sendsProgramChanges)
            continue;
        // Program change and channel pressure (0xD0) carry one data byte, the other statuses two.
        const uint32_t length = (status & 0xF0) == kProgramChange || (status & 0xF0) == 0xD0 ? 2 : 3;
        const auto data = [&] { return static_cast<uint8_t>(m_random() % 128); };
        // Offsets run from 0 to frames - 1 and are not sorted. Braces evaluate in order, so the
        // time is drawn before the data.
        m_instance.PostMIDI({.time = static_cast<uint32_t>(m_random() % frames),
                             .length = length,
                             .data = {status, data(), length == 3 ? data() : uint8_t(0)}});
    }
}

} // namespace Quarx::Testing
