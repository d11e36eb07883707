#pragma once

#include "gui/light/LightWidgetAdapter.h"
#include "gui/macos/FrameWindow.h"
#include "tests/support/graphics/Pictures.h"
#include "tests/support/gui/User.h"

namespace Quarx::Testing {

/// An open window whose content hosts a root light widget of one colour. Needs a display.
class CLightStage {
public:
    /// Throws when the window cannot be opened.
    explicit CLightStage(const Core::C2DSize& size, uint32_t background = kWhite);

    GUI::CFrameWindow& GetWindow() { return m_window; }
    GUI::CLightWidgetAdapter& GetHost() { return m_host; }
    GUI::ILightWidget& GetRoot() { return *m_host.GetRootLightWidget(); }

    /// Puts a widget on the root, which does not own it.
    void Add(GUI::ILightWidget& widget, const Core::C2DRectangle& bounds);

    /// Where a pixel of the root is on the screen.
    User::ScreenPoint At(int x, int y) const { return User::At(m_host.GetNativeView(), x, y); }
    /// What the screen shows, as an opaque word like those of Pictures.h.
    uint32_t PixelAt(int x, int y) const { return kBlack | User::PixelAt(At(x, y)); }
    Sketch GetSketch() const;

private:
    GUI::CLightWidgetAdapter m_host;
    GUI::CFrameWindow m_window;
};

} // namespace Quarx::Testing
