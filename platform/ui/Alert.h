#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct _GtkWidget;

namespace Quarx::Platform {

enum class EAlertStyle { Warning = 0, Informational = 1, Critical = 2 };

/// What an alert shows. The texts are UTF-8.
struct AlertContent {
    /// The bold line.
    std::string message;
    std::string information;
    EAlertStyle style = EAlertStyle::Warning;
    /// The first is the default. Without any, the alert has an "OK" button.
    std::vector<std::string> buttons;
};

/// A modal message box. On any thread but the UI thread it is dismissed unseen.
class CAlert {
public:
    /// The return code of the first button; the others follow.
    static constexpr int kFirstButton = 1000;
    /// The return code of the "OK" button of an alert that has no buttons of its own.
    static constexpr int kAcknowledged = 0;
    /// The return code when the box was dismissed without a button, or there is no display.
    static constexpr int kDismissed = -1;

    /// Seam for tests: answers a return code in the user's place, or nothing to let the box appear.
    using Responder = std::function<std::optional<int>(const AlertContent&)>;
    /// Answers the previous responder.
    static Responder SetResponder(Responder responder);

    explicit CAlert(AlertContent content) : m_content(std::move(content)) {}

    /// Runs the loop in the modal-panel mode until the box is answered or ended.
    int RunModal();
    void EndModal(int returnCode) { m_returnCode = returnCode; }

private:
    _GtkWidget* CreateDialog();

    AlertContent m_content;
    std::optional<int> m_returnCode;
};

} // namespace Quarx::Platform
