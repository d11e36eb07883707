/*
 * Keeps the times of points in a ring and turns a moment, in seconds from the newest point, into
 * two neighbouring slots and a weight. Advance picks the slot in which the derived class then
 * stores its item, and FindSegment walks the same slots by age. Resize has to come before the
 * first Advance, which records nothing in an empty ring.
 */
#include "math/history/SweptHistory.h"

#include "math/StoredItems.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Quarx::Math {

namespace {

constexpr int kMaxRingSize = 1 << 24;

} // namespace

void CSweptHistory::ShiftTimes(double newestTime) {
    if (m_currentIndex == kNoPoint)
        return;
    const double shift = newestTime - GetTimeOfAge(0);
    for (double& time : m_times)
        time += shift;
}

void CSweptHistory::Resize(int count) {
    ClearTimes();
    // A count of 1000 gives 1024 slots. The upper clamp is itself a power of two, so rounding up
    // cannot pass it.
    m_times.resize(count <= 0 ? 1 : std::bit_ceil<unsigned>(std::clamp(count, 2, kMaxRingSize)));
    m_mask = GetCapacity() - 1;
}

void CSweptHistory::ClearTimes() {
    m_times = std::vector<double>();
    m_currentIndex = kNoPoint;
    m_mask = 0;
    m_pointsCount = 0;
    m_pointsPerSecond = 0;
}

std::optional<int> CSweptHistory::Advance(double time) {
    // The first point takes any time but NaN; later ones must compare greater, which NaN never
    // does.
    const bool isLater = m_currentIndex == kNoPoint ? !std::isnan(time) : time > GetTimeOfAge(0);
    if (m_times.empty() || !isLater)
        return std::nullopt;

    m_currentIndex = (m_currentIndex + 1) & m_mask;
    m_pointsCount = std::min(m_pointsCount + 1, GetCapacity());
    m_times[m_currentIndex] = time;
    // Intervals over the span they cover: 5 points across 2 seconds give 4 / 2 = 2 per second.
    if (const int oldest = m_pointsCount - 1; oldest > 0)
        m_pointsPerSecond = oldest / (time - GetTimeOfAge(oldest));
    return m_currentIndex;
}

std::optional<CSweptHistory::CSegment> CSweptHistory::FindSegment(double x) const {
    const int oldest = m_pointsCount - 1;
    if (oldest < 1)
        return std::nullopt;

    // At a steady rate the guess is next to the segment, so the search takes constant time.
    const double moment = GetTimeOfAge(0) + x;
    // At 2 points per second, x = -0.75 gives a guess of 1. Age 1 lies at -0.5, too late, so age 2
    // at -1 is taken, with weight 0.25 / 0.5 = 0.5.
    const double guess = -(m_pointsPerSecond * x + 0.5);
    int age = guess > 1 ? static_cast<int>(std::min<double>(guess, oldest)) : 1;
    // Uneven spacing can put the guess too far back. Without this walk the loop below would accept
    // a segment that ends before the moment, with a weight above 1.
    while (age > 1 && moment > GetTimeOfAge(age))
        --age;
    for (; age <= oldest; ++age) {
        const double start = GetTimeOfAge(age);
        if (moment >= start)
            return CSegment{GetSlotOfAge(age), GetSlotOfAge(age - 1),
                            (moment - start) / (GetTimeOfAge(age - 1) - start)};
    }
    return std::nullopt;
}

bool CSweptHistory::WriteTimes(Serialization::IWriteDataStream& stream) const {
    bool written = Serialization::WriteVector(stream, "times", m_times, "time");
    written &= stream.WriteInt("currentIndex", m_currentIndex);
    written &= stream.WriteInt("mask", m_mask);
    written &= stream.WriteInt("pointsCount", m_pointsCount);
    written &= stream.WriteDouble("duration", m_duration);
    written &= stream.WriteDouble("pointsPerSecond", m_pointsPerSecond);
    return written;
}

bool CSweptHistory::ReadTimes(const Serialization::IReadDataStream& stream) {
    bool read = Serialization::ReadVector(stream, "times", m_times, "time");
    // An empty vector makes IsConsistent fail, so times from before the read cannot pass for the
    // document's.
    if (!read && !stream.HasChanged())
        m_times.clear();
    read &= ReadOrZero(stream, "currentIndex", m_currentIndex);
    read &= ReadOrZero(stream, "mask", m_mask);
    read &= ReadOrZero(stream, "pointsCount", m_pointsCount);
    read &= ReadOrZero(stream, "duration", m_duration);
    read &= ReadOrZero(stream, "pointsPerSecond", m_pointsPerSecond);
    return read;
}

bool CSweptHistory::IsConsistent(std::size_t itemsCount) const {
    const bool isRing = itemsCount == m_times.size() && itemsCount >= 2 && std::has_single_bit(itemsCount) &&
                        m_mask == GetCapacity() - 1;
    // The index may be kNoPoint only while no points are kept.
    const bool hasNewest = m_currentIndex >= (m_pointsCount == 0 ? kNoPoint : 0) && m_currentIndex <= m_mask;
    const bool pointsFit = m_pointsCount >= 0 && m_pointsCount <= GetCapacity();
    return isRing && hasNewest && pointsFit && std::isfinite(m_pointsPerSecond) && m_pointsPerSecond >= 0;
}

} // namespace Quarx::Math
