#pragma once

#include "foundation/serialization/Serializable.h"

#include <optional>
#include <vector>

namespace Quarx::Math {

/// The time line of a history: a ring of increasing times, in seconds, whose size is a power of two. The derived class
/// keeps one item for each slot. Takes no locks.
class CSweptHistory {
public:
    /// The span that the owner wants covered. It is stored with the history and has no effect on it.
    void SetDuration(double seconds) { m_duration = seconds; }

    /// The number of points that the ring can keep, and the number that it keeps now.
    int GetCapacity() const { return static_cast<int>(m_times.size()); }
    int GetRecordedCount() const { return m_pointsCount; }

    /// Moves every point by the same amount, so that the newest lies at the given time.
    void ShiftTimes(double newestTime);

protected:
    CSweptHistory() = default;

    /// Empties the ring and gives it the next power of two as its size, at most 2^24.
    void Resize(int count);

    /// Leaves an unsized ring.
    void ClearTimes();

    /// The slot of a new point; nothing in an unsized ring or for a time that is not later than the newest.
    std::optional<int> Advance(double time);

    /// The value at x seconds from the newest point, given the value of each slot; nothing before the history begins.
    template <class ValueOfSlot>
    std::optional<double> Interpolate(double x, ValueOfSlot valueOf) const {
        if (m_pointsCount > 0 && x >= 0)
            return valueOf(m_currentIndex);
        const auto segment = FindSegment(x);
        if (!segment)
            return std::nullopt;
        const double earlier = valueOf(segment->earlierSlot);
        return (valueOf(segment->laterSlot) - earlier) * segment->weight + earlier;
    }

    /// The slot of a kept point; age 0 is the newest.
    int GetSlotOfAge(int age) const { return (m_currentIndex - age) & m_mask; }

    bool WriteTimes(Serialization::IWriteDataStream& stream) const;
    bool ReadTimes(const Serialization::IReadDataStream& stream);

    /// Whether what was read describes a ring that is safe to use with that many items.
    bool IsConsistent(std::size_t itemsCount) const;

    static constexpr int kVersion = 1;

private:
    struct CSegment {
        int earlierSlot;
        int laterSlot;
        double weight;
    };

    static constexpr int kNoPoint = -1;

    std::optional<CSegment> FindSegment(double x) const;
    double GetTimeOfAge(int age) const { return m_times[GetSlotOfAge(age)]; }

    std::vector<double> m_times;
    int m_currentIndex = kNoPoint;
    int m_mask = 0;
    int m_pointsCount = 0;
    double m_duration = 0;
    double m_pointsPerSecond = 0;
};

} // namespace Quarx::Math
