#pragma once

#include "foundation/geometry/RGBColor.h"

#include <array>
#include <cstdint>
#include <optional>

namespace Quarx::DataModel::GUIWidgets {

/// A gradient between two colours, interpolated in hue, saturation and value; black to white at first.
/// The hue takes the numeric path: from red to magenta it passes through green.
class CHSVGradient {
public:
    void SetStartColor(const Graphics::CRGBColor& color) { m_start = ToHSV(color); }
    void SetEndColor(const Graphics::CRGBColor& color) { m_end = ToHSV(color); }

    /// Position 0 is the start and 1 the end. Others extrapolate; where that leaves the colour circle, the output
    /// stays as it was.
    void GetColorAt(double position, Graphics::CRGBColor& color) const;
    /// The same with channels from 0 to 1.
    void GetColorAtDouble(double position, double& red, double& green, double& blue) const;
    /// The same as an opaque pixel of a 32-bit bitmap. A position that is not a number counts as the start.
    uint32_t GetPixelAt(double position) const;

private:
    struct SHSV {
        double hue = 0;        ///< From 0 to 6, one unit for each sixth of the circle.
        double saturation = 0; ///< From 0 to 1.
        double value = 0;      ///< From 0 to 255.
    };

    static SHSV ToHSV(const Graphics::CRGBColor& color);
    std::optional<std::array<double, 3>> GetChannels(double position, double scale) const;

    SHSV m_start;
    SHSV m_end{0, 0, 255};
};

} // namespace Quarx::DataModel::GUIWidgets
