#pragma once

#include <algorithm>
#include <cstddef>

// The interpolation rules of lookup tables. Each names the guard samples that it needs around the values, so that it
// never tests for the ends. `Interpolate` takes the samples with their guards, a position from 0 to the index of the
// last value, and that index, which a position in single precision can exceed by rounding.

namespace Quarx::Core {

/// The nearest value; halfway takes the upper one.
template <class Sample, class Position>
struct TNearestInterpolator {
    static constexpr int kLeadingGuards = 0;
    static constexpr int kTrailingGuards = 0;

    static Sample Interpolate(const Sample* samples, Position position, std::ptrdiff_t last) {
        return samples[std::min(static_cast<std::ptrdiff_t>(position + Position(0.5)), last)];
    }
};

template <class Sample, class Position>
struct TLinearInterpolator {
    static constexpr int kLeadingGuards = 0;
    static constexpr int kTrailingGuards = 1;

    static Sample Interpolate(const Sample* samples, Position position, std::ptrdiff_t last) {
        const auto index = std::min(static_cast<std::ptrdiff_t>(position), last);
        const Sample fraction = position - static_cast<Position>(index);
        return (samples[index + 1] - samples[index]) * fraction + samples[index];
    }
};

/// Cubic Hermite segments whose slopes are the harmonic mean of the two secants that meet, and 0 at an extremum. The
/// curve passes through every value and never overshoots.
template <class Sample, class Position>
struct TConstrainedSplineInterpolator {
    static constexpr int kLeadingGuards = 1;
    static constexpr int kTrailingGuards = 2;

    /// Where a position lies: the interval, counted in the samples with their guards, and how far into it.
    struct SPlace {
        std::ptrdiff_t index;
        Sample fraction;
    };

    /// The cubic of one interval, in the terms that `Evaluate` adds up.
    struct SSegment {
        Sample start;
        Sample linear;
        Sample quadratic;
        Sample cubic;
    };

    static Sample Interpolate(const Sample* samples, Position position, std::ptrdiff_t last) {
        const SPlace place = Locate(position, last);
        return Evaluate(GetSegment(samples, place.index), place.fraction);
    }

    static SPlace Locate(Position position, std::ptrdiff_t last) {
        const Position shifted = position + kLeadingGuards;
        const auto index = std::min(static_cast<std::ptrdiff_t>(shifted), last + kLeadingGuards);
        return {index, static_cast<Sample>(shifted - static_cast<Position>(index))};
    }

    static SSegment GetSegment(const Sample* samples, std::ptrdiff_t index) {
        const Sample* const y = samples + index - 1;
        const Sample rise = y[2] - y[1];
        const Sample endSlope = ThirdOfSlope((y[3] - y[2]) * rise, y[3] - y[1]);
        const Sample startSlope = ThirdOfSlope((y[1] - y[0]) * rise, y[2] - y[0]);
        const Sample a = -2 * startSlope - endSlope + rise;
        const Sample b = 2 * endSlope + startSlope - rise - a;
        return {y[1], rise - 3 * a - b, 3 * a, b};
    }

    static Sample Evaluate(const SSegment& segment, Sample fraction) {
        return segment.start +
               (segment.linear * fraction + fraction * fraction * (segment.cubic * fraction + segment.quadratic));
    }

private:
    static Sample ThirdOfSlope(Sample secantsProduct, Sample secantsSum) {
        constexpr Sample kTwoThirds = Sample(2) / 3;
        return secantsProduct > 0 ? secantsProduct * kTwoThirds / secantsSum : 0;
    }
};

} // namespace Quarx::Core
