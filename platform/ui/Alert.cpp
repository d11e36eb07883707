#include "platform/ui/Alert.h"

#include "platform/ui/Application.h"
#include "platform/ui/RunLoop.h"
#include "platform/ui/UIBounds.h"
#include "platform/ui/Values.h"
#include "platform/ui/gtk/LabelWrap.h"
#include "platform/ui/gtk/ModalDialog.h"

#include <gtk/gtk.h>

namespace Quarx::Platform {
namespace {

CAlert::Responder& GetResponder() {
    static auto* const responder = new CAlert::Responder;
    return *responder;
}

/// GTK's message boxes show no sign of their kind by themselves.
void AddIcon(GtkWidget* dialog, EAlertStyle style) {
    constexpr const char* kIconsByStyle[] = {"dialog-warning", "dialog-information", "dialog-error"};
    GtkWidget* icon = gtk_image_new_from_icon_name(kIconsByStyle[static_cast<int>(style)], GTK_ICON_SIZE_DIALOG);
    GtkBox* area = GTK_BOX(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog)));
    gtk_box_pack_start(area, icon, false, false, 0);
    gtk_box_reorder_child(area, icon, 0);
    gtk_widget_show(icon);
}

/// An alert's text as its lines hold it.
std::string CutToAlertLines(const std::string& text) {
    return CutToLines(text, UIBounds::kMaxAlertLineCharacters, UIBounds::kMaxAlertLines);
}

/// A text of any length, with or without spaces and line breaks, would otherwise make the box as wide or as tall as
/// the display allows, with its buttons off the screen. A long path or name breaks where it must, with no hyphen
/// that it does not have, and may be selected and copied whole.
void FitTexts(GtkWidget* dialog) {
    GtkContainer* area = GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog)));
    GList* children = gtk_container_get_children(area);
    for (GList* child = children; child; child = child->next) {
        if (!GTK_IS_LABEL(child->data))
            continue;
        GtkLabel* label = GTK_LABEL(child->data);
        WrapAnywhere(label, UIBounds::kMaxAlertLineCharacters);
        gtk_label_set_ellipsize(label, PANGO_ELLIPSIZE_END);
        gtk_label_set_lines(label, UIBounds::kMaxAlertLines);
        gtk_label_set_selectable(label, true);
    }
    g_list_free(children);
}

} // namespace

CAlert::Responder CAlert::SetResponder(Responder responder) {
    return std::exchange(GetResponder(), std::move(responder));
}

int CAlert::RunModal() {
    if (const Responder responder = GetResponder())
        if (const std::optional<int> answer = responder(m_content))
            return *answer;
    if (!CApplication::Load() || !CRunLoop::GetMain()->IsCurrent())
        return kDismissed;

    m_returnCode.reset();
    RunModalDialog(CreateDialog(), m_returnCode);
    return std::max(*m_returnCode, kDismissed);
}

GtkWidget* CAlert::CreateDialog() {
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_OTHER, GTK_BUTTONS_NONE, "%s",
                                               CutToAlertLines(ToValidUTF8(m_content.message)).c_str());
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s",
                                             CutToAlertLines(ToValidUTF8(m_content.information)).c_str());
    FitTexts(dialog);
    AddIcon(dialog, m_content.style);

    // From the last to the first, which puts the default button at the right.
    for (int index = static_cast<int>(m_content.buttons.size()) - 1; index >= 0; --index) {
        GtkWidget* button = gtk_dialog_add_button(GTK_DIALOG(dialog), ToValidUTF8(m_content.buttons[index]).c_str(),
                                                  kFirstButton + index);
        gtk_button_set_use_underline(GTK_BUTTON(button), false);
    }
    if (m_content.buttons.empty())
        gtk_dialog_add_button(GTK_DIALOG(dialog), "OK", kAcknowledged);
    const int defaultResponse = m_content.buttons.empty() ? kAcknowledged : kFirstButton;
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), defaultResponse);
    // Else the first selectable text takes the focus, and shows itself all selected.
    gtk_widget_grab_focus(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), defaultResponse));
    return dialog;
}

} // namespace Quarx::Platform
