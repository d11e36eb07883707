#pragma once

#include "analyser/filter/OrbalynMulti.h"
#include "audio/streams/AudioStreams.h"
#include "tests/support/analyser/StereoSignal.h"

#include <functional>

namespace Quarx::Testing {

/// Plays signals through a filter in blocks and publishes its outputs as the plug-in core does: after the block that
/// completes each period. The count of frames since the last publish carries over from one signal to the next.
class CFilterPlayer {
public:
    /// The filter is borrowed.
    CFilterPlayer(PluginsFilters::COrbalynMulti& filter, double sampleRate, double publishesPerSecond = 50);

    /// Calls `published`, when there is one, after each publish. The last block may be shorter.
    void Play(StereoSignal& signal, int blockSize, const std::function<void()>& published = {});

private:
    PluginsFilters::COrbalynMulti& m_filter;
    int m_period;
    Audio::DSP::CAudioStreams m_inputs{2};
    Audio::DSP::CAudioStreams m_outputs;
    int m_unpublished = 0;
};

} // namespace Quarx::Testing
