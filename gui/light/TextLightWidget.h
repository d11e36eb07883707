#pragma once

#include "datamodel/objects/CaptureText.h"
#include "graphics/drawers/TextDrawer.h"
#include "gui/light/LightWidget.h"

namespace Quarx::GUI::LightWidgets {

/// A label in the system's text colours.
class CTextLightWidget : public CLightWidget {
public:
    /// A transparent label fills no background.
    explicit CTextLightWidget(bool transparent);
    ~CTextLightWidget() override { DisconnectGraphics(); }

    DataModel::CCaptureText& GetText() { return m_text; }
    Graphics::CTextDrawer& GetGraphics() override { return m_drawer; }

private:
    DataModel::CCaptureText m_text;
    Graphics::CTextDrawer m_drawer{m_text};
};

} // namespace Quarx::GUI::LightWidgets
