#pragma once

namespace Quarx::Platform {

struct SDrawPoint {
    double x = 0;
    double y = 0;
};

struct SDrawSize {
    double width = 0;
    double height = 0;
};

struct SDrawRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool IsEmpty() const { return !(width > 0 && height > 0); }

    /// The common area; all zero when there is none.
    SDrawRect Intersect(const SDrawRect& other) const;
};

/// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct SDrawTransform {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;
};

/// An opaque colour with components from 0 to 1.
struct SDrawColor {
    double red = 0;
    double green = 0;
    double blue = 0;
};

} // namespace Quarx::Platform
