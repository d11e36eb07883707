/*
 * Looks for a second wave file among the samples of the first while reads pass them. `CountBefore`
 * tries the block starts within a read, `IsFormAt` checks the twelve bytes there, and the first
 * match is kept in `m_foundPlace`. Later reads are counted whole, so `GetFoundPlace` is what still
 * tells of the end.
 */
#include "host-app/session/NextFileWatch.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace Quarx::HostApp {
namespace {

/// A form's identifier, its size and its kind.
constexpr int64_t kFormStartBytes = 12;
constexpr int64_t kKindPlace = 8;
constexpr std::string_view kForms[] = {"RIFF", "RIFX", "RF64", "BW64"};
constexpr std::string_view kWaveKind = "WAVE";

} // namespace

int64_t CNextFileWatch::CountBefore(int64_t place, std::span<const uint8_t> bytes, const Peek& peek) {
    if (m_foundPlace >= 0 || m_blockBytes <= 0)
        return std::ssize(bytes);
    const int64_t end = place + std::ssize(bytes);
    // The first start of a block at or after the read's place.
    int64_t candidate = std::max(place, m_samplesPlace);
    // With samples from 44 in blocks of 4, a read at 50 lies 2 bytes into a block, so the search
    // starts at 52.
    const int64_t offset = (candidate - m_samplesPlace) % m_blockBytes;
    if (offset != 0)
        candidate += m_blockBytes - offset;
    for (; candidate < end; candidate += m_blockBytes) {
        if (IsFormAt(candidate, place, bytes, peek)) {
            m_foundPlace = candidate;
            return candidate - place;
        }
    }
    return std::ssize(bytes);
}

bool CNextFileWatch::IsFormAt(int64_t place, int64_t readPlace, std::span<const uint8_t> bytes,
                              const Peek& peek) const {
    const int64_t from = place - readPlace;
    // The first letter rules out nearly every place before any byte is copied.
    if (bytes[static_cast<size_t>(from)] != 'R' && bytes[static_cast<size_t>(from)] != 'B')
        return false;
    std::array<uint8_t, kFormStartBytes> start = {};
    const int64_t inRead = std::min<int64_t>(std::ssize(bytes) - from, kFormStartBytes);
    std::copy_n(bytes.begin() + from, inRead, start.begin());
    // A view of `start`, so the comparison at the end also sees letters that the peek fills in.
    const std::string_view id(reinterpret_cast<const char*>(start.data()), 4);
    if (inRead >= 4 && std::ranges::find(kForms, id) == std::end(kForms))
        return false;
    // A form cut by the read's end is completed by a peek; where fewer than twelve bytes remain,
    // there is none.
    if (inRead < kFormStartBytes && peek(start.data() + inRead, kFormStartBytes - inRead) != kFormStartBytes - inRead)
        return false;
    return std::ranges::find(kForms, id) != std::end(kForms) &&
           std::memcmp(start.data() + kKindPlace, kWaveKind.data(), kWaveKind.size()) == 0;
}

} // namespace Quarx::HostApp
