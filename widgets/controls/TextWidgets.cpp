/*
 * Builds the text widgets on their shared template and turns clicks on an editable string into
 * typing or a reset. The nested mouse target comes before the widget's own and hands left clicks
 * on to it after acting, while a right button press ends here.
 */
#include "widgets/controls/TextWidgets.h"

#include "gui/macos/CocoaUtilities.h"

namespace Quarx::DataModel::GUIWidgets {

void UseSystemColors(Graphics::CTextDrawer& drawer) {
    using namespace GUI::OSXGUIUtils;
    drawer.SetBackgroundColor(GetSystemColor(kSystemColorEditBackground));
    drawer.SetTextColor(GetSystemColor(kSystemColorText));
}

CGUIParamTextWidget::CGUIParamTextWidget(IConstCaptureParam* param, bool transparent)
    : TTextWidget(param, transparent) {
    UseSystemColors(GetGraphics());
    SetMouseSensitive(false);
}

// The qualified call gets the base's mouse target; the override would answer `m_mouseEvents`
// itself and chain it to itself.
CGUIStringEditableViewer::CGUIStringEditableViewer(ICaptureString* string, bool transparent)
    : TTextWidget(string, transparent), m_mouseEvents(CLightWidget::GetUserMouseTarget(), *this) {
}

void CGUIStringEditableViewer::CMouseEvents::OnLeftClick(const GUI::IMouseEvent& event) {
    if (m_owner.m_editOnSingleClick)
        m_editor.Edit(m_owner.GetControl(), event.GetPosition());
    CMouseTarget::OnLeftClick(event);
}

void CGUIStringEditableViewer::CMouseEvents::OnLeftDoubleClick(const GUI::IMouseEvent& event) {
    if (!m_owner.m_editOnSingleClick)
        m_editor.Edit(m_owner.GetControl(), event.GetPosition());
    CMouseTarget::OnLeftDoubleClick(event);
}

void CGUIStringEditableViewer::CMouseEvents::OnRightButtonDown(const GUI::IMouseEvent&) {
    Controls::CStringControl& control = m_owner.GetControl();
    // Setting the value runs listeners that may delete the control, so it is released only if its
    // event still lives.
    const Core::CLifetime::Watcher watcher = control.GetValueChangedEvent().WatchLifetime();
    control.Capture();
    control.SetValue(control.GetInfo().GetDefaultValue());
    if (!watcher.expired())
        control.Release();
}

} // namespace Quarx::DataModel::GUIWidgets
