/*
 * Places a line of text, turned by any angle, in a box. PlaceText first finds the level box, the
 * unturned rectangle whose turned outline fills the given box, then the point where its top left
 * corner lands, and last aligns the line inside it. GetRotatedExtent goes the other way, from a
 * level size to the size of its turned outline.
 */
#include "graphics/surfaces/TextPlacement.h"

#include "graphics/NativeGeometry.h"

#include <cmath>
#include <numbers>

namespace Quarx::Graphics {

namespace {

/// Nearer than this to a diagonal, the bounding box no longer tells the width of the level box from its height.
constexpr double kDiagonalTolerance = 1e-6;

struct SAngle {
    // Cosine and sine lose their signs, so only GetPivot tells the quadrants apart. Both read
    // radians, which must stay declared before them.
    explicit SAngle(double degrees)
        : radians(degrees / 180 * std::numbers::pi), cosine(std::abs(std::cos(radians))),
          sine(std::abs(std::sin(radians))) {}

    double radians;
    double cosine;
    double sine;
};

Platform::SDrawSize GetLevelBox(const Platform::CTextLine& line, const Core::C2DSize& box, const SAngle& angle) {
    if (std::abs(angle.cosine - angle.sine) < kDiagonalTolerance) {
        const double height = line.GetInkHeight();
        return {box.height / angle.cosine - height, height};
    }
    const double determinant = angle.cosine * angle.cosine - angle.sine * angle.sine;
    // Solves width = w * cosine + h * sine and height = w * sine + h * cosine for w and h. At 90
    // degrees a 20 by 100 box gives a level box 100 wide and 20 high.
    return {(box.width * angle.cosine - box.height * angle.sine) / determinant,
            (box.height * angle.cosine - box.width * angle.sine) / determinant};
}

/// Where the top left corner of the level box touches the edge of the given one.
Platform::SDrawPoint GetPivot(const Core::C2DSize& box, double levelWidth, double degrees, const SAngle& angle) {
    // Brings the angle into 0 to 360, so -90 becomes 270.
    const double turn = degrees - 360 * std::floor(degrees / 360);
    if (turn <= 90)
        return {0, angle.sine * levelWidth};
    if (turn <= 180)
        return {angle.cosine * levelWidth, static_cast<double>(box.height)};
    if (turn <= 270)
        return {static_cast<double>(box.width), box.height - angle.sine * levelWidth};
    return {box.width - angle.cosine * levelWidth, 0};
}

double AlignIn(double spare, bool atStart, bool atEnd) {
    if (atStart)
        return 0;
    // A negative spare, from a line larger than its box, overhangs equally on both sides when
    // centred.
    return atEnd ? spare : spare / 2;
}

} // namespace

STextPlacement PlaceText(const Platform::CTextLine& line, const Core::C2DSize& box, double degrees,
                         const CTextFormat& format) {
    const SAngle angle(degrees);
    const Platform::SDrawSize level = GetLevelBox(line, box, angle);
    const Platform::SLineBounds bounds = line.GetBounds();
    const double left = AlignIn(level.width - bounds.width, format.horizontalAlignment == Core::Align::kLeft,
                                format.horizontalAlignment == Core::Align::kRight);
    const double top =
        AlignIn(level.height - bounds.ascent - bounds.descent, format.verticalAlignment == Core::Align::kTop,
                format.verticalAlignment == Core::Align::kBottom);
    // The last pair is the baseline start within the level box: height 30, ascent 10 and descent
    // 4, centred, give top 8 and baseline 18.
    return {GetPivot(box, level.width, degrees, angle), -angle.radians, {left, top + bounds.ascent}};
}

Core::C2DSize GetRotatedExtent(const Core::C2DSize& size, double degrees) {
    const SAngle angle(degrees);
    return {RoundToInt(size.width * angle.cosine + size.height * angle.sine),
            RoundToInt(size.width * angle.sine + size.height * angle.cosine)};
}

} // namespace Quarx::Graphics
