#include "platform/ui/Alert.h"

#include "platform/ui/Application.h"
#include "platform/ui/RunLoop.h"
#include "platform/ui/Values.h"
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
                                               ToValidUTF8(m_content.message).c_str());
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s",
                                             ToValidUTF8(m_content.information).c_str());
    AddIcon(dialog, m_content.style);

    // From the last to the first, which puts the default button at the right.
    for (int index = static_cast<int>(m_content.buttons.size()) - 1; index >= 0; --index) {
        GtkWidget* button = gtk_dialog_add_button(GTK_DIALOG(dialog), ToValidUTF8(m_content.buttons[index]).c_str(),
                                                  kFirstButton + index);
        gtk_button_set_use_underline(GTK_BUTTON(button), false);
    }
    if (m_content.buttons.empty())
        gtk_dialog_add_button(GTK_DIALOG(dialog), "OK", kAcknowledged);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), m_content.buttons.empty() ? kAcknowledged : kFirstButton);
    return dialog;
}

} // namespace Quarx::Platform
