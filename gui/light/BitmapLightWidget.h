#pragma once

#include "graphics/drawers/ImageGraphics.h"
#include "gui/light/LightWidget.h"

namespace Quarx::GUI::LightWidgets {

/// Shows an image. The image, the draw mode and the size are set on the graphics.
class CBitmapLightWidget : public CLightWidget {
public:
    CBitmapLightWidget() { ConnectGraphics(); }
    ~CBitmapLightWidget() override { DisconnectGraphics(); }

    Graphics::CImageGraphics& GetGraphics() override { return m_image; }

private:
    Graphics::CImageGraphics m_image;
};

} // namespace Quarx::GUI::LightWidgets
