#pragma once

#include "gui/light/LightWidget.h"
#include "widgets/looks/ImageGroupBoxGraphics.h"

namespace Quarx::DataModel::GUIWidgets {

/// A frame behind other widgets. The mouse passes through.
class CGUIImageGroupBox : public GUI::CLightWidget {
public:
    CGUIImageGroupBox() {
        SetMouseSensitive(false);
        ConnectGraphics();
    }
    ~CGUIImageGroupBox() override { DisconnectGraphics(); }

    CImageGroupBoxGraphics& GetGraphics() override { return m_graphics; }

private:
    CImageGroupBoxGraphics m_graphics;
};

} // namespace Quarx::DataModel::GUIWidgets
