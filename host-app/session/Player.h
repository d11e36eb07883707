#pragma once

#include "host-app/session/Track.h"

#include <chrono>
#include <functional>
#include <list>
#include <stop_token>

namespace Quarx::HostApp {

/// [owner] Moves the transport through the tracks, which start together; a pass is as long as the longest, which a file
/// read as it plays makes known only at its end. Its owner is then the audio thread.
class CPlayer {
public:
    using Seconds = std::chrono::duration<double>;

    /// Both are borrowed.
    CPlayer(CHost& host, std::list<CTrack>& tracks);

    /// Renders what is left of the first pass, as fast as it can, or until `stops` answers true before a block.
    void FinishFirstPass(const std::function<bool()>& stops = {});

    /// Renders the blocks of each device period when its time has come, until the pass is over or, when looped, until
    /// it is stopped. Every track plays from memory. A pass played once ends with the silence that fills its last
    /// period, which is neither counted nor recorded.
    void PlayInRealTime(bool looped, std::stop_token stop);

    Seconds GetRenderedTime() const;

    /// How long the rendering took, without the waiting between blocks.
    Seconds GetBusyTime() const { return m_busyTime; }

private:
    static constexpr int64_t kUnknownFrames = -1;

    /// `kUnknownFrames` until every track's length is known.
    int64_t GetPassFrames() const;
    bool IsFirstPassOver() const;
    void RenderBlock();
    /// Renders silence after the pass, without counting it, until that time of it. Answers how long the silence is.
    Seconds RenderSilence(Seconds until);

    CHost& m_host;
    std::list<CTrack>& m_tracks;
    int64_t m_renderedFrames = 0;
    Seconds m_busyTime{};
};

} // namespace Quarx::HostApp
