/*
 * Blends two colours in hue, saturation and value and converts the result back to red, green and
 * blue. GetChannels does the work for all three outputs, which differ in scale and in what they do
 * when it yields nothing.
 */
#include "widgets/graphs/HSVGradient.h"

#include <algorithm>
#include <cmath>

namespace Quarx::DataModel::GUIWidgets {

using Graphics::CRGBColor;

namespace {

constexpr int kSectorCount = 6;
constexpr double kFullChannel = 255;
constexpr uint32_t kOpaque = 0xFF000000;

// Fractions are cut off. Extrapolated channels end at 0 or 255, and one that is not a number gives
// 0.
uint8_t ToByte(double channel) {
    return channel > 0 ? static_cast<uint8_t>(std::min(channel, kFullChannel)) : 0;
}

} // namespace

CHSVGradient::SHSV CHSVGradient::ToHSV(const CRGBColor& color) {
    const auto [red, green, blue] = color;
    const double largest = std::max({red, green, blue});
    const double range = largest - std::min({red, green, blue});
    // Greys, black included, have no hue. Leaving here also keeps both divisions below from
    // dividing by zero.
    if (range == 0)
        return {0, 0, largest};

    // Assumes that blue is largest until the tests below say otherwise. Red 255, green 0 and blue
    // 128 give -0.5, which wraps to about 5.5.
    double hue = (red - green) / range + 4;
    if (red == largest)
        hue = (green - blue) / range;
    else if (green == largest)
        hue = (blue - red) / range + 2;
    return {hue < 0 ? hue + kSectorCount : hue, range / largest, largest};
}

std::optional<std::array<double, 3>> CHSVGradient::GetChannels(double position, double scale) const {
    const auto blend = [position](double start, double end) { return start + (end - start) * position; };
    const double hue = blend(m_start.hue, m_end.hue);
    const double saturation = blend(m_start.saturation, m_end.saturation);
    const double high = blend(m_start.value, m_end.value) * scale;
    // A grey needs no hue, so it is answered even where the hue has left the circle.
    if (saturation == 0)
        return std::array{high, high, high};
    // Written as a negation so that a hue that is not a number is refused too, before the cast to
    // int.
    if (!(hue > -1 && hue < kSectorCount))
        return std::nullopt;

    const double low = (1 - saturation) * high;
    const double range = high - low;
    // In each sector one channel is high, one low and one on its way between them. Hue 1.25 with
    // high 200 and saturation 0.5 gives low 100, hence red 175, green 200 and blue 100.
    switch (static_cast<int>(hue)) {
    case 0:
        return std::array{high, low + range * hue, low};
    case 1:
        return std::array{low + range * (2 - hue), high, low};
    case 2:
        return std::array{low, high, low + range * (hue - 2)};
    case 3:
        return std::array{low, low + range * (4 - hue), high};
    case 4:
        return std::array{low + range * (hue - 4), low, high};
    default:
        return std::array{high, low, low + range * (kSectorCount - hue)};
    }
}

void CHSVGradient::GetColorAt(double position, CRGBColor& color) const {
    if (const auto channels = GetChannels(position, 1))
        color = {ToByte((*channels)[0]), ToByte((*channels)[1]), ToByte((*channels)[2])};
}

// Scaled so that 255 becomes 1, but not clamped: extrapolated positions can give channels outside
// 0 to 1.
void CHSVGradient::GetColorAtDouble(double position, double& red, double& green, double& blue) const {
    if (const auto channels = GetChannels(position, 1 / kFullChannel)) {
        red = (*channels)[0];
        green = (*channels)[1];
        blue = (*channels)[2];
    }
}

uint32_t CHSVGradient::GetPixelAt(double position) const {
    CRGBColor color;
    GetColorAt(std::isnan(position) ? 0 : position, color);
    return kOpaque | color.red << 16 | color.green << 8 | color.blue;
}

} // namespace Quarx::DataModel::GUIWidgets
