#pragma once

#include "host-app/session/Track.h"

#include <chrono>
#include <list>
#include <stop_token>

namespace Quarx::HostApp {

/// Moves the transport through the tracks, which start together; a pass is as long as the longest.
/// One thread at a time, which is then the audio thread.
class CPlayer {
public:
    using Seconds = std::chrono::duration<double>;

    /// Both are borrowed.
    CPlayer(CHost& host, std::list<CTrack>& tracks);

    /// Renders what is left of the first pass, as fast as it can.
    void FinishFirstPass();

    /// Renders each block when its time has come, until the pass is over or, when looped, until it is stopped.
    void PlayInRealTime(bool looped, std::stop_token stop);

    Seconds GetRenderedTime() const;

    /// How long the rendering took, without the waiting between blocks.
    Seconds GetBusyTime() const { return m_busyTime; }

private:
    void RenderBlock();

    CHost& m_host;
    std::list<CTrack>& m_tracks;
    int64_t m_passFrames = 0;
    int64_t m_renderedFrames = 0;
    Seconds m_busyTime{};
};

} // namespace Quarx::HostApp
