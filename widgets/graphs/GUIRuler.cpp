/*
 * Writes the values along an axis as text. GetLabelPositions yields positions as fractions of the
 * axis, and Draw converts each to a value, puts it into the one shared label parameter, and draws
 * the one shared label at the matching pixel.
 */
#include "widgets/graphs/GUIRuler.h"

#include "graphics/surfaces/DrawSurface.h"
#include "widgets/graphs/Plotting.h"

namespace Quarx::DataModel::GUIWidgets {

using namespace Plotting;

CGUIRulerGraphics::CGUIRulerGraphics(const Controls::IParamViewerConfig& config) : m_config(config) {
    m_label.SetTransparent(true);
    m_label.SetAutoSizeBoth(true);
    RedrawOn(config.GetChangedEvent());
}

void CGUIRulerGraphics::SetTextColor(const Graphics::CRGBColor& color) {
    if (color == m_label.GetTextColor())
        return;
    m_label.SetTextColor(color);
    Invalidate();
}

void CGUIRulerGraphics::SetFont(const Graphics::IFont& font) {
    m_label.SetFont(font);
    Invalidate();
}

void CGUIRulerGraphics::FitHeightToText() {
    m_label.Refit();
    // A label without height leaves the ruler's size as it was.
    if (const int height = m_label.GetSize().height; height != 0)
        SetSize({GetSize().width, height});
}

/// In drawing order: the default, then upwards, then downwards, each way to half a step beyond the end.
std::vector<double> CGUIRulerGraphics::GetLabelPositions() const {
    const double steps = m_config.GetVisibleStepsCount();
    // A continuous axis takes the width also when the ruler is vertical.
    const double count = std::min(steps == Objects::kContinuousSteps ? GetSize().width : steps, kMaxSamples);
    // Fewer than two steps give no labels, and no division by zero below.
    if (!(count > 1))
        return {};

    const double step = 1 / (count - 1);
    const double defaultPosition = m_config.GetDefaultPosition(false);
    // Unlike the grid, a ruler whose default is not finite still has labels, counted from 0.
    const double first = std::isfinite(defaultPosition) ? defaultPosition : 0;
    std::vector<double> positions{first};
    // Five steps and a default of 0.5 give 0.5, 0.75, 1, 0.25, 0. The half step of tolerance keeps
    // the end label when the repeated additions overshoot slightly.
    for (double position = SkipToView(first, step) + step; position <= 1 + step / 2; position += step)
        positions.push_back(position);
    for (double position = SkipToView(first, -step) - step; position >= -step / 2; position -= step)
        positions.push_back(position);
    return positions;
}

void CGUIRulerGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) {
    surface.SetTransparentText(true);
    m_labelParam.GetInfo().CopyFrom(m_config.GetParamInfo());

    const auto [width, height] = GetSize();
    // The last pixel stands for position 1: a width of 101 with a margin of 5 leaves a length of
    // 90, from pixel 5 to 95.
    const double length = (m_vertical ? height : width) - 2.0 * m_margin - 1;
    std::optional<int> firstLabelHeight;
    for (const double position : GetLabelPositions()) {
        m_labelParam.SetValue(m_config.PositionToValue(position));
        m_labelText.Update();
        const Core::C2DSize label = m_label.GetSize();
        // All labels of a vertical ruler are shifted by half the first one's height, so differing
        // heights don't upset their spacing.
        firstLabelHeight = firstLabelHeight.value_or(label.height);

        const int offset = m_margin + ToPixel(length * position);
        const Core::C2DVector corner =
            m_vertical
                ? Core::C2DVector(width - 1 - label.width, height - offset - (m_centered ? *firstLabelHeight / 2 : 0))
                : Core::C2DVector(offset - (m_centered ? label.width / 2 : 0), 0);
        surface.Translate(corner);
        m_label.Draw(surface, nullptr);
        // Undone for each label, as the next corner counts from the ruler's own origin.
        surface.Translate(-corner);
    }
}

} // namespace Quarx::DataModel::GUIWidgets
