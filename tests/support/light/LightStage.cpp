/*
 * Shows light widgets in a real window and captures them from the screen. The constructor sizes
 * the root and opens the window, `Add` places widgets on the root, and `GetSketch` settles and
 * reads what is shown.
 */
#include "tests/support/light/LightStage.h"

#include "graphics/drawers/ColorDrawer.h"
#include "gui/light/GraphicsLightWidget.h"

#include <algorithm>
#include <stdexcept>

namespace Quarx::Testing {

CLightStage::CLightStage(const Core::C2DSize& size, uint32_t background)
    : m_host(new GUI::LightWidgets::CGraphicsLightWidget(new Graphics::CColorDrawer(ToColor(background)), true), true) {
    GetRoot().SetSize(size);
    m_window.SetPosition({100, 100});
    m_window.SetSize(size);
    // The host is attached only if the window was created.
    if (!m_window.Create(nullptr) || !m_host.CreateForWindow(m_window))
        throw std::runtime_error("The window cannot be opened");
    m_window.UpdateZOrder();
    User::Settle();
}

void CLightStage::Add(GUI::ILightWidget& widget, const Core::C2DRectangle& bounds) {
    widget.SetPosition(bounds.origin);
    widget.SetSize(bounds.size);
    // The root does not take ownership, so the widget must live as long as it is on the root.
    GetRoot().AddChild(&widget, false);
}

Sketch CLightStage::GetSketch() const {
    Graphics::CDIBBitmap bitmap(m_host.GetSize(), 32);
    // One word is written per pixel read, so the bitmap needs room for the whole view. The
    // screen's words carry no alpha; `kBlack` adds it.
    std::ranges::transform(User::PixelsOf(m_host.GetNativeView()), static_cast<uint32_t*>(bitmap.GetPixels()),
                           [](uint32_t color) { return kBlack | color; });
    return ToSketch(bitmap);
}

} // namespace Quarx::Testing
