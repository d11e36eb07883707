#pragma once

#include <algorithm>

// Geometry of views, windows and the screen, in pixels. Except inside a flipped view, y grows upwards.
namespace Quarx::Platform {

struct UIPoint {
    bool operator==(const UIPoint&) const = default;

    double x = 0;
    double y = 0;
};

struct UISize {
    bool operator==(const UISize&) const = default;

    double width = 0;
    double height = 0;
};

struct UIRect {
    bool operator==(const UIRect&) const = default;

    double MaxX() const { return origin.x + size.width; }
    double MaxY() const { return origin.y + size.height; }
    bool IsEmpty() const { return size.width <= 0 || size.height <= 0; }

    bool Contains(UIPoint point) const {
        return point.x >= origin.x && point.x < MaxX() && point.y >= origin.y && point.y < MaxY();
    }

    UIRect Intersect(const UIRect& other) const {
        const UIPoint corner{std::max(origin.x, other.origin.x), std::max(origin.y, other.origin.y)};
        return {corner,
                {std::max(0.0, std::min(MaxX(), other.MaxX()) - corner.x),
                 std::max(0.0, std::min(MaxY(), other.MaxY()) - corner.y)}};
    }

    /// Moved, and made smaller where it is larger, so that all of it lies in the area. Either way up.
    UIRect KeptWithin(const UIRect& area) const {
        const UISize kept{std::min(size.width, area.size.width), std::min(size.height, area.size.height)};
        return {{std::clamp(origin.x, area.origin.x, area.MaxX() - kept.width),
                 std::clamp(origin.y, area.origin.y, area.MaxY() - kept.height)},
                kept};
    }

    /// The rectangle between two opposite corners.
    static UIRect Between(UIPoint first, UIPoint second) {
        const auto [left, right] = std::minmax(first.x, second.x);
        const auto [bottom, top] = std::minmax(first.y, second.y);
        return {{left, bottom}, {right - left, top - bottom}};
    }

    UIPoint origin;
    UISize size;
};

} // namespace Quarx::Platform
