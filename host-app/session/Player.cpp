#include "host-app/session/Player.h"

#include <thread>

namespace Quarx::HostApp {
namespace {

using Clock = std::chrono::steady_clock;

/// After a longer stall, such as a suspended process, playing goes on from now and does not race to catch up.
constexpr CPlayer::Seconds kLongestLag{0.25};

} // namespace

CPlayer::CPlayer(CHost& host, std::list<CTrack>& tracks) : m_host(host), m_tracks(tracks) {
    for (const CTrack& track : tracks)
        m_passFrames = std::max(m_passFrames, track.GetFrames());
    host.GetTransport().playing = true;
}

void CPlayer::FinishFirstPass() {
    while (m_renderedFrames < m_passFrames)
        RenderBlock();
}

void CPlayer::PlayInRealTime(bool looped, std::stop_token stop) {
    STransport& transport = m_host.GetTransport();
    transport.looping = looped;
    transport.loopEndTicks = transport.SampleToTicks(m_passFrames);

    auto origin = Clock::now() - GetRenderedTime();
    while (!stop.stop_requested() && m_passFrames > 0 && (looped || m_renderedFrames < m_passFrames)) {
        RenderBlock();
        origin = std::max(origin, Clock::now() - GetRenderedTime() - kLongestLag);
        std::this_thread::sleep_until(origin + GetRenderedTime());
    }
}

CPlayer::Seconds CPlayer::GetRenderedTime() const {
    return Seconds(static_cast<double>(m_renderedFrames) / m_host.GetSettings().sampleRate);
}

void CPlayer::RenderBlock() {
    const int64_t position = m_renderedFrames % m_passFrames;
    const auto frames = static_cast<int32_t>(std::min<int64_t>(m_host.GetMaxBlockFrames(), m_passFrames - position));
    m_host.GetTransport().sample = position;

    const auto start = Clock::now();
    for (CTrack& track : m_tracks)
        track.Render(position, frames);
    m_busyTime += Clock::now() - start;
    m_renderedFrames += frames;
}

} // namespace Quarx::HostApp
