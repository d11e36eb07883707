#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace Quarx::Platform::Port {

/// Four characters in one word, the first in the most significant byte.
using FourCharCode = uint32_t;

constexpr FourCharCode MakeCode(const char (&text)[5]) {
    FourCharCode code = 0;
    for (int i = 0; i < 4; ++i)
        code = code << 8 | static_cast<unsigned char>(text[i]);
    return code;
}

inline std::string CodeToText(FourCharCode code) {
    return {static_cast<char>(code >> 24), static_cast<char>(code >> 16), static_cast<char>(code >> 8),
            static_cast<char>(code)};
}

/// Pixels; v grows downward.
struct Point {
    int16_t v = 0;
    int16_t h = 0;

    bool operator==(const Point&) const = default;
};

constexpr Point MakePoint(int h, int v) {
    return {static_cast<int16_t>(v), static_cast<int16_t>(h)};
}

/// Holds its top and left edges, but not its bottom and right ones.
struct Rect {
    int16_t top = 0;
    int16_t left = 0;
    int16_t bottom = 0;
    int16_t right = 0;

    bool operator==(const Rect&) const = default;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr Point TopLeft() const { return {top, left}; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }

    constexpr bool Contains(Point point) const {
        return point.h >= left && point.h < right && point.v >= top && point.v < bottom;
    }

    constexpr bool Contains(const Rect& other) const {
        return other.top >= top && other.left >= left && other.bottom <= bottom && other.right <= right;
    }
};

constexpr Rect MakeRect(int top, int left, int bottom, int right) {
    return {static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(bottom),
            static_cast<int16_t>(right)};
}

constexpr Rect Shifted(const Rect& rect, int dh, int dv) {
    return MakeRect(rect.top + dv, rect.left + dh, rect.bottom + dv, rect.right + dh);
}

constexpr Rect Inset(const Rect& rect, int dh, int dv) {
    return MakeRect(rect.top + dv, rect.left + dh, rect.bottom - dv, rect.right - dh);
}

/// All zero when the two do not meet.
constexpr Rect Intersection(const Rect& a, const Rect& b) {
    const Rect both = {std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
                       std::min(a.right, b.right)};
    return both.IsEmpty() ? Rect{} : both;
}

constexpr bool Meet(const Rect& a, const Rect& b) {
    return !Intersection(a, b).IsEmpty();
}

/// The smallest rectangle around both; an empty one does not count.
constexpr Rect Union(const Rect& a, const Rect& b) {
    if (a.IsEmpty() || b.IsEmpty())
        return a.IsEmpty() ? b : a;
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

struct RGBColor {
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;

    bool operator==(const RGBColor&) const = default;
};

constexpr RGBColor kBlack = {0, 0, 0};
constexpr RGBColor kWhite = {0xFFFF, 0xFFFF, 0xFFFF};

struct EventRecord {
    static constexpr uint16_t kIdle = 0;
    static constexpr uint16_t kMouseDown = 1;
    static constexpr uint16_t kKeyDown = 3;

    static constexpr uint16_t kShiftKey = 0x0200;
    static constexpr uint16_t kOptionKey = 0x0800;

    uint16_t what = kIdle;
    uint32_t message = 0; ///< Of a key event, the low byte is the character.
    uint32_t when = 0;    ///< Sixtieths of a second.
    Point where;          ///< In the port's local coordinates.
    uint16_t modifiers = 0;
};

} // namespace Quarx::Platform::Port
