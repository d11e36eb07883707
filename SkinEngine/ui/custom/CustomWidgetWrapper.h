/*
 * Declares the widget that stands between the toolkit and a custom widget: redraw requests pass
 * from the custom widget to the base, drawing and input from the toolkit to the adapters.
 */
#pragma once

#include "SkinEngine/ui/custom/CustomWidget.h"
#include "gui/light/LightWidget.h"

namespace Quarx::AppEngine {

/// A light widget whose drawing and input are those of a custom widget.
class CCustomWidgetWrapper : public GUI::CLightWidget,
                             public virtual IAppGuiNotifier,
                             public virtual Core::IDisconnect {
public:
    /// The implementation is not null.
    explicit CCustomWidgetWrapper(std::unique_ptr<ICustomWidget> implementation);
    ~CCustomWidgetWrapper() override;

    ICustomWidget& GetImplementation() const { return *m_implementation; }

    using CLightWidget::Invalidate;
    // Would hide the base's other `Invalidate` overloads without the using-declaration above.
    void Invalidate(int x, int y, int width, int height) override { InvalidateRect({x, y, width, height}); }
    void Disconnect() override { m_implementation->Disconnect(); }

    Graphics::I2DGraphics& GetGraphics() override { return *m_graphics; }
    GUI::IMouseTarget& GetUserMouseTarget() override { return *m_mouse; }
    GUI::IKeyboardTarget& GetUserKeyboardTarget() override { return *m_keyboard; }

private:
    std::unique_ptr<Graphics::I2DGraphics> m_graphics;
    std::unique_ptr<GUI::IMouseTarget> m_mouse;
    std::unique_ptr<GUI::IKeyboardTarget> m_keyboard;
    // Stays last, because the constructor moves its argument in here after the adapters have bound
    // to it. It is also destroyed first, so the adapters' destructors must not touch the widget.
    std::unique_ptr<ICustomWidget> m_implementation;
};

} // namespace Quarx::AppEngine
