#pragma once

#include <functional>
#include <optional>

struct _GtkWidget;

namespace Quarx::Platform {

/// Shows a GTK dialog above our windows and runs the loop in the modal-panel mode until there is a response, which
/// the dialog gives or anybody else sets. Calls `beforeDestroying`, if any, and destroys the dialog.
void RunModalDialog(_GtkWidget* dialog, std::optional<int>& response,
                    const std::function<void()>& beforeDestroying = {});

} // namespace Quarx::Platform
