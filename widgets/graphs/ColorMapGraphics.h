#pragma once

#include "widgets/graphs/FunctionViewer.h"
#include "widgets/graphs/GraphGraphics.h"
#include "widgets/graphs/HSVGradient.h"
#include "widgets/graphs/SampleBitmap.h"

namespace Quarx::DataModel::GUIWidgets {

/// What the colour maps share: samples coloured from a gradient, and the settings of that. Changing a setting asks
/// for no redraw.
class CColorMapGraphics : public CZoomableGraphics {
public:
    enum EOrientation : int { kHorizontal = 0, kVertical = 1 };

    bool IsTransparent() const override { return false; }

    /// Black and white at first.
    void SetLowColor(const Graphics::CRGBColor& color);
    void SetHighColor(const Graphics::CRGBColor& color);
    /// Samples per pixel along a continuous axis.
    void SetSampleRate(float rate) { ChangeSetting(m_sampleRate, rate); }
    /// Has no effect on the drawing.
    void SetAntiAlias(bool antiAlias) { ChangeSetting(m_antiAlias, antiAlias); }
    Core::IEventProvider& GetSettingsChangedEvent() const { return m_settingsChanged; }

protected:
    explicit CColorMapGraphics(const Controls::IFunctionViewer& viewer);

    int GetSampleCount(int pixels) const;
    /// An axis with steps has one sample for each that is visible.
    int GetSampleCount(const Controls::IParamViewerConfig& axis, int pixels) const;
    uint32_t GetPixelAt(double value) const { return m_gradient.GetPixelAt(value); }
    Graphics::CRGBColor GetLowColor() const { return m_lowColor; }

    CSampleBitmap m_samples;

private:
    template <class T>
    void ChangeSetting(T& field, const T& value) {
        if (std::exchange(field, value) != value)
            m_settingsChanged.Notify();
    }

    Graphics::CRGBColor m_lowColor;
    Graphics::CRGBColor m_highColor{255, 255, 255};
    CHSVGradient m_gradient;
    float m_sampleRate = 1;
    bool m_antiAlias = false;
    mutable Core::CEventProvider m_settingsChanged;
};

} // namespace Quarx::DataModel::GUIWidgets
