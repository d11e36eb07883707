#include "host-app/session/Player.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace Quarx::HostApp {
namespace {

using Clock = std::chrono::steady_clock;

/// After a longer stall, such as a suspended process, playing goes on from now and does not race to catch up.
constexpr CPlayer::Seconds kLongestLag{0.25};

/// A sound device asks for its audio a period at a time: the blocks that fill the next period of about this length
/// are rendered together, each with its own size and position, and the thread sleeps once a period, not once a block.
constexpr CPlayer::Seconds kDevicePeriod{0.04};

} // namespace

CPlayer::CPlayer(CHost& host, std::list<CTrack>& tracks) : m_host(host), m_tracks(tracks) {
    host.GetTransport().playing = true;
}

void CPlayer::FinishFirstPass(const std::function<bool()>& stops) {
    // Timed as a whole, not a block at a time: a pass of small blocks would read the clock tens of thousands of times.
    const auto start = Clock::now();
    while (!IsFirstPassOver() && !(stops && stops()))
        RenderBlock();
    m_busyTime += Clock::now() - start;
}

void CPlayer::PlayInRealTime(bool looped, std::stop_token stop) {
    const int64_t passFrames = GetPassFrames();
    if (passFrames == kUnknownFrames)
        throw std::logic_error("a track that is read as it plays cannot play in real time");
    STransport& transport = m_host.GetTransport();
    transport.looping = looped;
    transport.loopEndTicks = transport.SampleToTicks(passFrames);

    const auto isPlaying = [&] {
        return !stop.stop_requested() && passFrames > 0 && (looped || m_renderedFrames < passFrames);
    };
    auto origin = Clock::now() - GetRenderedTime();
    while (isPlaying()) {
        const Seconds periodEnd = GetRenderedTime() + kDevicePeriod;
        const auto start = Clock::now();
        do {
            RenderBlock();
        } while (isPlaying() && GetRenderedTime() < periodEnd);
        // A pass played once ends within its last period, whose rest a device fills with silence. The plug-in hears it
        // as it would there, so that it shows the end of the pass, or a pass shorter than the time it takes to show
        // anything, as it shows what it heard a while later.
        const Seconds silence = looped || stop.stop_requested() ? Seconds() : RenderSilence(periodEnd);
        m_busyTime += Clock::now() - start;
        origin = std::max(origin, Clock::now() - GetRenderedTime() - kLongestLag);
        std::this_thread::sleep_until(origin + GetRenderedTime() + silence);
    }
}

CPlayer::Seconds CPlayer::RenderSilence(Seconds until) {
    const double sampleRate = m_host.GetSettings().sampleRate;
    int64_t frames = std::llround(until.count() * sampleRate) - m_renderedFrames;
    const int64_t total = std::max<int64_t>(frames, 0);
    const int64_t end = GetPassFrames();
    for (; frames > 0; frames -= m_host.GetMaxBlockFrames()) {
        const auto block = static_cast<int32_t>(std::min<int64_t>(frames, m_host.GetMaxBlockFrames()));
        for (CTrack& track : m_tracks) {
            track.ReadBlock(end, block);
            track.Render(block);
        }
    }
    return Seconds(static_cast<double>(total) / sampleRate);
}

CPlayer::Seconds CPlayer::GetRenderedTime() const {
    return Seconds(static_cast<double>(m_renderedFrames) / m_host.GetSettings().sampleRate);
}

int64_t CPlayer::GetPassFrames() const {
    int64_t frames = 0;
    for (const CTrack& track : m_tracks) {
        if (!track.IsLengthKnown())
            return kUnknownFrames;
        frames = std::max(frames, track.GetFrames());
    }
    return frames;
}

bool CPlayer::IsFirstPassOver() const {
    const int64_t passFrames = GetPassFrames();
    return passFrames != kUnknownFrames && m_renderedFrames >= passFrames;
}

void CPlayer::RenderBlock() {
    const int64_t passFrames = GetPassFrames();
    const int64_t position = passFrames > 0 ? m_renderedFrames % passFrames : m_renderedFrames;
    int64_t frames = m_host.GetMaxBlockFrames();
    if (passFrames != kUnknownFrames)
        frames = std::min(frames, passFrames - position);
    m_host.GetTransport().sample = position;

    // A block that reaches past the end of every file is cut where the longest ends; past that there is none.
    int64_t audible = 0;
    for (CTrack& track : m_tracks)
        audible = std::max(audible, track.ReadBlock(position, static_cast<int32_t>(frames)));
    if (passFrames == kUnknownFrames)
        frames = audible;
    for (CTrack& track : m_tracks) {
        if (frames > 0)
            track.Render(static_cast<int32_t>(frames));
    }
    m_renderedFrames += frames;
}

} // namespace Quarx::HostApp
