#include "host-app/session/ForwardStream.h"

#include "host-app/session/HostBounds.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

namespace Quarx::HostApp {

CForwardStream::CForwardStream(int descriptor) : m_descriptor(descriptor) {
}

CForwardStream::~CForwardStream() {
    close(m_descriptor);
}

int64_t CForwardStream::Read(void* bytes, int64_t count) {
    const int64_t from = m_place;
    int64_t done = ReadKept(bytes, m_end >= 0 ? std::clamp<int64_t>(m_end - m_place, 0, count) : count);
    if (m_watch && m_trailerBytes <= 0) {
        const auto peek = [this](uint8_t* into, int64_t wanted) { return Peek(into, wanted); };
        const int64_t before =
            m_watch->CountBefore(from, {static_cast<const uint8_t*>(bytes), static_cast<size_t>(done)}, peek);
        if (before < done) {
            // What was taken after it stays behind the end, which no read passes.
            m_end = from + before;
            m_place = m_end;
            done = before;
        }
    }
    if (done < count && m_failure.empty())
        m_endSeen = Tell();
    return done;
}

int64_t CForwardStream::ReadKept(void* bytes, int64_t count) {
    if (m_place > m_taken)
        return 0;
    auto* const target = static_cast<uint8_t*>(bytes);
    int64_t done = 0;
    if (m_place < m_taken) {
        // A seek lands behind what was taken only among the kept bytes, but a read may run past them.
        done = std::clamp<int64_t>(std::ssize(m_kept) - m_place, 0, count);
        std::copy_n(m_kept.begin() + m_place, done, target);
        m_place += done;
        if (m_place < m_taken && done < count) {
            m_failure = "its reader looked past the samples, and a pipe keeps only the first " +
                        std::to_string(Bounds::kMaxSkippedBytes) +
                        " bytes for coming back: name the file itself, or send a container that streams (.au, .w64, "
                        ".flac)";
            return done;
        }
    }
    const int64_t taken = Take(target + done, count - done, GetReadKeptEnd());
    m_place += taken;
    return done + taken;
}

int64_t CForwardStream::Seek(int64_t place) {
    if (place < 0 || (place < m_taken && place >= std::ssize(m_kept)))
        return -1;
    if (place < m_place)
        m_isLookingAhead = false;
    else if (place > m_taken)
        m_isLookingAhead = true;
    // What lies that far could not be come back from, so the stream is taken to end there, for a reader that looks
    // for chunks after the samples, and it comes back to the samples and reads them as they come. Past its end the
    // stream takes nothing more.
    if (place > Bounds::kMaxSkippedBytes || (m_end >= 0 && place > m_end)) {
        m_place = place;
        return place;
    }
    std::array<uint8_t, 4096> skipped;
    while (m_taken < place) {
        m_place = m_taken;
        if (Take(skipped.data(), std::min<int64_t>(place - m_taken, skipped.size()), Bounds::kMaxSkippedBytes) == 0)
            return -1;
    }
    m_place = place;
    return place;
}

int64_t CForwardStream::GetReadKeptEnd() const {
    return m_isLookingAhead ? Bounds::kMaxSkippedBytes : Bounds::kMaxRewindBytes;
}

bool CForwardStream::Overwrite(int64_t place, std::span<const uint8_t> bytes) {
    if (place < 0 || place + std::ssize(bytes) > std::ssize(m_kept))
        return false;
    std::ranges::copy(bytes, m_kept.begin() + place);
    return true;
}

int64_t CForwardStream::ReadDescriptor(uint8_t* bytes, int64_t count) {
    int64_t done = 0;
    while (done < count) {
        const ssize_t read = ::read(m_descriptor, bytes + done, static_cast<size_t>(count - done));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            m_failure = std::strerror(errno);
        if (read <= 0)
            break;
        done += read;
    }
    return done;
}

void CForwardStream::DropTrailer(int64_t bytes, std::span<const uint8_t> start) {
    m_trailerBytes = bytes;
    m_trailerStart.assign(start.begin(), start.end());
    // Reading the header may have taken the start of the trailer already, where reads would give it as they give the
    // kept bytes, before its hold could keep it back: the stream is read on by the trailer's length, and where it ends
    // within that, with the trailer starting among the bytes taken, it ends before the trailer.
    HoldUpTo(bytes);
    const int64_t trailer = m_taken + std::ssize(m_held) - bytes;
    if (!m_hasEnded || trailer < 0 || trailer >= m_taken || std::ssize(m_kept) != m_taken || std::ssize(start) > bytes)
        return;
    const auto at = [this](int64_t place) { return place < m_taken ? m_kept[place] : m_held[place - m_taken]; };
    for (int64_t index = 0; index < std::ssize(start); ++index) {
        if (at(trailer + index) != start[index])
            return;
    }
    m_end = trailer;
}

int64_t CForwardStream::Peek(uint8_t* bytes, int64_t count) {
    int64_t done = 0;
    if (m_place < m_taken) {
        done = std::clamp<int64_t>(std::min(std::ssize(m_kept), m_taken) - m_place, 0, count);
        std::copy_n(m_kept.begin() + m_place, done, bytes);
        if (m_place + done < m_taken)
            return done;
    }
    const int64_t wanted = count - done;
    if (std::ssize(m_held) < wanted) {
        const int64_t had = std::ssize(m_held);
        m_held.resize(static_cast<size_t>(wanted));
        m_held.resize(static_cast<size_t>(had + ReadDescriptor(m_held.data() + had, wanted - had)));
    }
    const int64_t held = std::min(wanted, std::ssize(m_held));
    std::copy_n(m_held.begin(), held, bytes + done);
    return done + held;
}

void CForwardStream::HoldUpTo(int64_t bytes) {
    if (std::ssize(m_held) >= bytes || m_hasEnded)
        return;
    const int64_t had = std::ssize(m_held);
    m_held.resize(static_cast<size_t>(bytes));
    const int64_t read = ReadDescriptor(m_held.data() + had, bytes - had);
    m_held.resize(static_cast<size_t>(had + read));
    m_hasEnded = had + read < bytes;
}

int64_t CForwardStream::ReadHoldingTrailer(uint8_t* bytes, int64_t count) {
    if (m_trailerBytes <= 0) {
        const int64_t held = std::min(count, std::ssize(m_held));
        std::copy_n(m_held.begin(), held, bytes);
        m_held.erase(m_held.begin(), m_held.begin() + held);
        return held + ReadDescriptor(bytes + held, count - held);
    }
    // What may be the trailer stays held until more comes after it, or the stream ends with it.
    HoldUpTo(count + m_trailerBytes);
    const bool endsWithTrailer = m_hasEnded && std::ssize(m_held) >= m_trailerBytes &&
                                 std::equal(m_trailerStart.begin(), m_trailerStart.end(), m_held.end() - m_trailerBytes,
                                            m_held.end() - m_trailerBytes + std::ssize(m_trailerStart));
    const int64_t held = m_hasEnded && !endsWithTrailer ? 0 : m_trailerBytes;
    const int64_t given = std::clamp<int64_t>(std::ssize(m_held) - held, 0, count);
    std::copy_n(m_held.begin(), given, bytes);
    m_held.erase(m_held.begin(), m_held.begin() + given);
    return given;
}

int64_t CForwardStream::Take(uint8_t* bytes, int64_t count, int64_t keptBytes) {
    const int64_t done = ReadHoldingTrailer(bytes, count);
    const bool follows = std::ssize(m_kept) == m_taken;
    const int64_t keep = follows ? std::clamp<int64_t>(keptBytes - m_taken, 0, done) : 0;
    m_kept.insert(m_kept.end(), bytes, bytes + keep);
    m_taken += done;
    return done;
}

} // namespace Quarx::HostApp
