/*
 * Gives a label the system's edit background and text colours, set before its drawer is connected;
 * the destructor undoes that connection.
 */
#include "gui/light/TextLightWidget.h"

#include "gui/macos/CocoaUtilities.h"

namespace Quarx::GUI::LightWidgets {

using namespace OSXGUIUtils;

CTextLightWidget::CTextLightWidget(bool transparent) {
    m_drawer.SetTransparent(transparent);
    m_drawer.SetBackgroundColor(GetSystemColor(kSystemColorEditBackground));
    m_drawer.SetTextColor(GetSystemColor(kSystemColorText));
    ConnectGraphics();
}

} // namespace Quarx::GUI::LightWidgets
