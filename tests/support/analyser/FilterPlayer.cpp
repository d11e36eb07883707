/*
 * Cuts a signal into blocks for the filter and publishes between blocks, at most once after each.
 */
#include "tests/support/analyser/FilterPlayer.h"

#include <algorithm>

namespace Quarx::Testing {

// The period is in whole frames, rounded down: 48000 Hz at 50 publishes gives 960.
CFilterPlayer::CFilterPlayer(PluginsFilters::COrbalynMulti& filter, double sampleRate, double publishesPerSecond)
    : m_filter(filter), m_period(static_cast<int>(sampleRate / publishesPerSecond)) {
}

void CFilterPlayer::Play(StereoSignal& signal, int blockSize, const std::function<void()>& published) {
    for (int start = 0; start < signal.GetFrames(); start += blockSize) {
        const int frames = std::min(blockSize, signal.GetFrames() - start);
        float* const buffers[] = {&signal.left[start], &signal.right[start]};
        m_inputs.SetBuffers(buffers, frames);
        m_filter.Process({.inputs = &m_inputs, .outputs = &m_outputs, .frames = frames});
        m_unpublished += frames;
        if (m_unpublished >= m_period) {
            // Keeping the excess holds the average rate: two blocks of 512 against 960 leave 64
            // for the next period.
            m_unpublished -= m_period;
            m_filter.PublishOutputs();
            if (published)
                published();
        }
    }
}

} // namespace Quarx::Testing
