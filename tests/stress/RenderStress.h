#pragma once

#include "host-app/Instance.h"

#include <random>

namespace Quarx::Testing {

/// The host must allow blocks this long.
constexpr int32_t kMaxStressBlockFrames = 4096;

/// Plays an instance as a careless host's audio thread would: blocks of any length up to the longest, samples that
/// are NaN, infinite or denormal among music, automation of every control and a stream of MIDI, all from one seed.
/// Made on any thread; used on the thread that renders.
class CRenderStress {
public:
    CRenderStress(HostApp::CInstance& instance, uint32_t seed);

    /// Renders one block and answers whether its output was its input bit for bit. Allocates nothing.
    bool RenderBlock();

    /// Program changes take effect some time after their block; a test that needs to know its parameters leaves them
    /// out.
    void SetProgramChanges(bool sent) { m_sendsProgramChanges = sent; }

    /// Puts silence in place of what the analysis should take for silence, and draws the same numbers as without.
    void SetIgnoredSamplesSilenced(bool silenced) { m_silencesIgnoredSamples = silenced; }

    /// Whether the controls and the bypass move.
    void SetAutomated(bool automated) { m_isAutomated = automated; }

    /// Blocks of exactly this length from now on; 0 for any length.
    void SetBlockFrames(int32_t frames) { m_fixedFrames = frames; }

private:
    float MakeSample();
    float MakeOddSample();
    void FillBlock(int32_t frames);
    void SilenceWhatTheAnalysisIgnores(int32_t frames);
    void Automate();
    void PostMIDI(int32_t frames);

    HostApp::CInstance& m_instance;
    const int32_t m_controlCount;
    std::mt19937 m_random;
    bool m_isAutomated = true;
    bool m_sendsProgramChanges = true;
    bool m_silencesIgnoredSamples = false;
    int32_t m_fixedFrames = 0;
    std::array<std::vector<float>, 2> m_inputs;
    std::array<std::vector<float>, 2> m_outputs;
};

} // namespace Quarx::Testing
