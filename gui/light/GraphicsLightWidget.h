#pragma once

#include "graphics/2DGraphics.h"
#include "gui/light/LightWidget.h"

namespace Quarx::GUI::LightWidgets {

/// Shows any drawing.
class CGraphicsLightWidget : public CLightWidget {
public:
    /// The graphics is not null. One that is not owned must outlive the widget.
    CGraphicsLightWidget(Graphics::I2DGraphics* graphics, bool owned) : m_graphics(graphics, owned) {
        ConnectGraphics();
    }
    ~CGraphicsLightWidget() override { DisconnectGraphics(); }

    Graphics::I2DGraphics& GetGraphics() override { return *m_graphics; }

private:
    Core::TOwnership<Graphics::I2DGraphics> m_graphics;
};

} // namespace Quarx::GUI::LightWidgets
