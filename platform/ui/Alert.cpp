#include "platform/ui/Alert.h"

#include "platform/ui/Application.h"
#include "platform/ui/Values.h"
#include "platform/ui/gtk/ModalDialog.h"

#include <gtk/gtk.h>

namespace Quarx::Platform {
namespace {

CAlert::Responder& GetResponder() {
    static auto* const responder = new CAlert::Responder;
    return *responder;
}

GtkMessageType ToMessageType(EAlertStyle style) {
    if (style == EAlertStyle::Critical)
        return GTK_MESSAGE_ERROR;
    return style == EAlertStyle::Warning ? GTK_MESSAGE_WARNING : GTK_MESSAGE_INFO;
}

} // namespace

CAlert::Responder CAlert::SetResponder(Responder responder) {
    return std::exchange(GetResponder(), std::move(responder));
}

int CAlert::RunModal() {
    if (const Responder responder = GetResponder())
        if (const std::optional<int> answer = responder(m_content))
            return *answer;
    if (!CApplication::Load())
        return kDismissed;

    m_returnCode.reset();
    RunModalDialog(CreateDialog(), m_returnCode);
    return std::max(*m_returnCode, kDismissed);
}

GtkWidget* CAlert::CreateDialog() {
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, ToMessageType(m_content.style),
                                               GTK_BUTTONS_NONE, "%s", ToValidUTF8(m_content.message).c_str());
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s",
                                             ToValidUTF8(m_content.information).c_str());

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
