/*
 * Ties a GTK widget to the life, window, focus and font of a view. The subclass hands the widget
 * over through SetWidget, and each change of window then takes it out of the old window's peer and
 * puts it into the new one's. While the view has the focus, a key goes to the widget first, and on
 * to CView only when the widget leaves it unhandled.
 */
#include "platform/ui/ToolkitView.h"

#include "platform/ui/Window.h"
#include "platform/ui/gtk/WindowPeer.h"
#include "platform/ui/runtime/NativeClass.h"

#include <gtk/gtk.h>

namespace Quarx::Platform {

CClass* CToolkitView::StaticClass() {
    static CClass* const controlClass = TNativeClass<CToolkitView>("NSControl", CView::StaticClass())
                                            .Bind<&CToolkitView::SetEnabled>(Messages::kSetEnabled)
                                            .Register();
    return controlClass;
}

void CToolkitView::SetWidget(GtkWidget* widget) {
    // Sinking makes the floating reference the view's own, which WillDeallocate gives back.
    m_widget = GTK_WIDGET(g_object_ref_sink(widget));
    gtk_widget_show_all(m_widget);
}

void CToolkitView::SetEnabled(bool enabled) {
    m_enabled = enabled;
    // m_enabled is already false here, so OnAcceptsFirstResponder refuses the focus from now on.
    if (!enabled && GetWindow() && GetWindow()->GetFirstResponder() == this)
        GetWindow()->MakeFirstResponder(nullptr);
    if (m_widget)
        gtk_widget_set_sensitive(m_widget, enabled);
}

CNativeFont* CToolkitView::GetFont() {
    if (!m_font)
        m_font.reset(CNativeFont::CreateSystemFont());
    return m_font.get();
}

void CToolkitView::SetFont(CNativeFont* font) {
    if (!font)
        return;
    m_font.reset(Retained(font));
    // Its replacement is a style sheet, for which the family's name would have to be quoted.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    if (m_widget)
        gtk_widget_override_font(m_widget, font->GetPangoDescription());
    G_GNUC_END_IGNORE_DEPRECATIONS
}

void CToolkitView::WillDeallocate() {
    CView::WillDeallocate();
    if (!m_widget)
        return;
    // Destroying a widget emits signals, so the handlers that carry this view as their data go
    // first.
    g_signal_handlers_disconnect_by_data(m_widget, this);
    gtk_widget_destroy(m_widget);
    g_clear_object(&m_widget);
}

void CToolkitView::WindowDidChange(CWindow* previous) {
    // GetWindow() already answers the new window here, so the old one is reached through the
    // argument alone.
    if (m_widget && previous)
        previous->GetPeer().RemoveControl(*this);
    if (m_widget && GetWindow())
        GetWindow()->GetPeer().AddControl(*this);
}

void CToolkitView::OnEvent(ObjectMessage message, CEvent& event) {
    const bool isKey = event.type == EEventType::KeyDown || event.type == EEventType::KeyUp;
    const bool focused = m_widget && GetWindow() && GetWindow()->GetFirstResponder() == this;
    if (isKey && focused && event.source && gtk_widget_get_realized(GetFocusWidget()) &&
        gtk_widget_event(GetFocusWidget(), event.source.get()))
        return;
    // Other events, such as those of the mouse, end here and do not climb the responder chain.
    if (isKey || event.type == EEventType::FlagsChanged || event.type == EEventType::ScrollWheel)
        CView::OnEvent(message, event);
}

bool CToolkitView::OnAcceptsFirstResponder() {
    return m_widget && m_enabled && gtk_widget_get_can_focus(GetFocusWidget());
}

bool CToolkitView::OnBecomeFirstResponder() {
    if (m_widget)
        gtk_widget_grab_focus(GetFocusWidget());
    return true;
}

bool CToolkitView::OnResignFirstResponder() {
    if (GetWindow())
        gtk_window_set_focus(GTK_WINDOW(GetWindow()->GetPeer().GetToplevel()), nullptr);
    return true;
}

} // namespace Quarx::Platform
