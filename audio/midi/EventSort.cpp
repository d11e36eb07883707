#include "audio/midi/EventSort.h"

#include "audio/midi/sort/BlockMergeSort.h"

namespace Quarx::Audio::MIDI {
namespace {

// Short lists, the usual case, do not pay for constructing a large cache.
constexpr int kSmallCache = 64;
constexpr int kMediumCache = 256;
constexpr int kLargeCache = 512;

/// A strict order even among times that are not numbers, which go last. The in-place merge relies on that to stay
/// within its buffers.
bool IsStrictlyEarlier(const CMIDIEvent& a, const CMIDIEvent& b) {
    return !std::isnan(a.GetTime()) && IsEventEarlier(a, b);
}

} // namespace

bool IsEventEarlier(const IConstMIDIEvent& a, const IConstMIDIEvent& b) {
    return !(a.GetTime() >= b.GetTime());
}

void SortEventsByTime(CMIDIEvent* events, int count) {
    if (!events || count <= 0)
        return;
    const auto isEarlier = [](const CMIDIEvent& a, const CMIDIEvent& b) { return IsStrictlyEarlier(a, b); };
    if (count < kSmallCache)
        BlockMergeSort<kSmallCache>(events, events + count, isEarlier);
    else if (count < kMediumCache)
        BlockMergeSort<kMediumCache>(events, events + count, isEarlier);
    else
        BlockMergeSort<kLargeCache>(events, events + count, isEarlier);
}

} // namespace Quarx::Audio::MIDI
