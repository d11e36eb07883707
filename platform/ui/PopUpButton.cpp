/*
 * Wraps a GTK button whose label mirrors the selected item of a menu that the button owns. Clicks,
 * the space bar and the up and down arrows all end in PerformClick, which pops the menu up.
 * Picking an item only sends its action; the check mark and the label change in SelectItem alone,
 * which the methods that insert and remove items call when the selection has to move.
 */
#include "platform/ui/PopUpButton.h"

#include "platform/system/UserAction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Values.h"
#include "platform/ui/runtime/NativeClass.h"

#include <gtk/gtk.h>

namespace Quarx::Platform {
namespace {

// Registers the class during static initialization instead of at its first use.
[[maybe_unused]] const CClass* const kRegistered = CPopUpButton::StaticClass();

void OnClicked(GtkWidget*, CPopUpButton* button) {
    const CUserAction user;
    button->PerformClick();
}

} // namespace

CClass* CPopUpButton::StaticClass() {
    static CClass* const buttonClass = TNativeClass<CPopUpButton>("NSPopUpButton", CToolkitView::StaticClass())
                                           .Bind<&CPopUpButton::PerformClick>(Messages::kPerformClick)
                                           .Register();
    return buttonClass;
}

CPopUpButton::CPopUpButton() {
    // Without a display m_label stays null, while the menu and the selection work as usual.
    if (!CApplication::Load())
        return;
    m_label = gtk_label_new("");
    gtk_label_set_xalign(GTK_LABEL(m_label), 0);
    gtk_label_set_ellipsize(GTK_LABEL(m_label), PANGO_ELLIPSIZE_END);
    gtk_label_set_single_line_mode(GTK_LABEL(m_label), true);

    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_box_pack_start(GTK_BOX(row), m_label, true, true, 0);
    gtk_box_pack_end(GTK_BOX(row), gtk_image_new_from_icon_name("pan-down-symbolic", GTK_ICON_SIZE_BUTTON), false,
                     false, 0);
    GtkWidget* button = gtk_button_new();
    gtk_style_context_add_class(gtk_widget_get_style_context(button), GTK_STYLE_CLASS_POPUP);
    gtk_container_add(GTK_CONTAINER(button), row);
    g_signal_connect(button, "clicked", G_CALLBACK(OnClicked), this);
    SetWidget(button);
}

void CPopUpButton::InsertItem(CMenuItem& item, int index) {
    m_menu->InsertItem(item, index);
    // True only for an insertion into an empty menu, so later ones leave the selection alone, even
    // when nothing is selected.
    if (m_menu->GetItemCount() == 1)
        SelectItem(0);
}

void CPopUpButton::RemoveItem(int index) {
    m_menu->RemoveItem(index);
    // m_selected still retains a removed item, which the menu no longer finds. With A, B, C and B
    // selected, removing index 1 selects A; removing index 0 keeps B, now at index 0. An emptied
    // menu selects nothing.
    if (m_selected && GetSelectedIndex() == CMenu::kNoItem)
        SelectItem(0);
}

void CPopUpButton::RemoveAllItems() {
    m_menu->RemoveAllItems();
    SelectItem(CMenu::kNoItem);
}

void CPopUpButton::SelectItem(int index) {
    if (m_selected)
        m_selected->SetChecked(false);
    m_selected = m_menu->GetItem(index);
    if (m_selected)
        m_selected->SetChecked(true);
    // GTK labels accept valid UTF-8 only, and a title may hold other bytes.
    if (m_label)
        gtk_label_set_text(GTK_LABEL(m_label), m_selected ? ToValidUTF8(m_selected->GetTitle()).c_str() : "");
}

void CPopUpButton::PerformClick(CObject*) {
    // The picked item's action may release the button.
    const TRef<CPopUpButton> keepAlive(this);
    if (IsEnabled())
        m_menu->PopUp(this, GetBounds(), CMenu::EPlacement::UnderEdge, GetSelectedIndex());
}

void CPopUpButton::OnEvent(ObjectMessage message, CEvent& event) {
    using namespace KeyCharacters;
    if (event.IsKeyDown(kSpace) || event.IsKeyDown(kUpArrow) || event.IsKeyDown(kDownArrow))
        PerformClick();
    else if (event.type == EEventType::KeyDown)
        CView::OnEvent(message, event);
    else
        CToolkitView::OnEvent(message, event);
}

} // namespace Quarx::Platform
