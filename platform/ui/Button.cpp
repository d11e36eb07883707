/*
 * Keeps a button's title, state and type in its own fields and mirrors them into a GTK button
 * packed in the view's box. The fields lead: without a display they still hold, and a change of
 * type builds a new GTK button from them. Clicks from GTK, the space key and the program meet in
 * PerformClick, which flips the state before it sends the action.
 */
#include "platform/ui/Button.h"

#include "platform/system/UserAction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Values.h"
#include "platform/ui/Window.h"
#include "platform/ui/runtime/NativeClass.h"

#include <gtk/gtk.h>

namespace Quarx::Platform {
namespace {

[[maybe_unused]] const CClass* const kRegistered = CButton::StaticClass();

GtkWidget* CreateGtkButton(EButtonType type) {
    if (type == EButtonType::Switch)
        return gtk_check_button_new();
    return type == EButtonType::PushOnPushOff ? gtk_toggle_button_new() : gtk_button_new();
}

} // namespace

CClass* CButton::StaticClass() {
    static CClass* const buttonClass = TNativeClass<CButton>("NSButton", CToolkitView::StaticClass())
                                           .Bind<&CButton::PerformClick>(Messages::kPerformClick)
                                           .Register();
    return buttonClass;
}

CButton::CButton() {
    if (!CApplication::Load())
        return;
    SetWidget(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0));
    RebuildWidget();
}

void CButton::WillDeallocate() {
    // The handler holds a bare pointer to this button, so it is cut before the object goes. With
    // m_button null, later setter calls change only the fields.
    if (m_button)
        g_signal_handlers_disconnect_by_data(std::exchange(m_button, nullptr), this);
    CToolkitView::WillDeallocate();
}

void CButton::RebuildWidget() {
    if (m_button)
        gtk_widget_destroy(m_button);
    m_button = CreateGtkButton(m_type);
    gtk_box_pack_start(GTK_BOX(GetWidget()), m_button, true, true, 0);
    gtk_widget_show(m_button);
    g_signal_connect(m_button, "clicked", G_CALLBACK(OnClicked), this);
    SetTitle(std::string(m_title));
    SetOn(m_on);
    DefaultButtonDidChange();
}

void CButton::SetType(EButtonType type) {
    if (std::exchange(m_type, type) != type && m_button)
        RebuildWidget();
}

void CButton::SetTitle(std::string_view title) {
    m_title = title;
    if (m_button)
        gtk_button_set_label(GTK_BUTTON(m_button), ToValidUTF8(title).c_str());
}

void CButton::SetOn(bool on) {
    m_on = on;
    if (!GTK_IS_TOGGLE_BUTTON(m_button))
        return;
    // GTK emits "clicked" from this call when the state changes. The flag makes OnClicked ignore
    // it; otherwise setting the state would flip it back and send the action.
    m_updatingWidget = true;
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_button), on);
    m_updatingWidget = false;
}

void CButton::SetAction(CObject* target, ObjectMessage action) {
    m_target = target;
    m_action = action.selector;
}

void CButton::PerformClick(CObject*) {
    if (!IsEnabled())
        return;
    // The action may release this button or set another target, so what the send needs is held in
    // locals.
    const TRef<CButton> keepAlive(this);
    const TRef<CObject> target = m_target;
    const std::string action = m_action;
    // On a mouse click GTK has flipped its toggle already: with m_on false the widget is active,
    // m_on becomes true, and SetOn finds nothing to change in GTK.
    if (m_type != EButtonType::Momentary)
        SetOn(!m_on);
    ObjectMessage{action.c_str()}.Send(target.Get(), this);
}

void CButton::OnClicked(GtkWidget*, CButton* self) {
    const CUserAction user;
    if (!self->m_updatingWidget)
        self->PerformClick();
}

void CButton::OnEvent(ObjectMessage message, CEvent& event) {
    if (event.IsKeyDown(KeyCharacters::kSpace))
        PerformClick();
    else if (event.type == EEventType::KeyDown)
        CView::OnEvent(message, event);
    else
        CToolkitView::OnEvent(message, event);
}

void CButton::DefaultButtonDidChange() {
    if (!m_button)
        return;
    // RebuildWidget needs this too, as a new GTK button starts without the style class.
    const bool isDefault = GetWindow() && GetWindow()->GetDefaultButton() == this;
    (isDefault ? gtk_style_context_add_class : gtk_style_context_remove_class)(gtk_widget_get_style_context(m_button),
                                                                               GTK_STYLE_CLASS_SUGGESTED_ACTION);
}

} // namespace Quarx::Platform
