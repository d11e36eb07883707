#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Quarx::Platform {

enum class EFilePanelKind { Open, Save, ChooseFolder };

/// What a file panel shows. An empty text leaves the choice to the system.
struct FilePanelContent {
    EFilePanelKind kind = EFilePanelKind::Open;
    std::string title;
    std::string folder;
    /// The name that is selected, or proposed, in the folder.
    std::string file;
    /// Extensions without their dot, in any case. Without any, every file is allowed.
    std::vector<std::string> allowedTypes;
    /// Folders that the panel offers beside the system's places, in this order. Those that do not exist are left out.
    std::vector<std::string> places;
    /// For an open panel: a folder whose name ends in an allowed type is a bundle, and opening it chooses it whole, as
    /// a file is chosen.
    bool bundlesAreFiles = false;
};

/// [main] A modal file chooser.
namespace FilePanel {

/// Seam for tests: answers a path in the user's place, the empty text for Cancel, or nothing to let the panel appear.
using Responder = std::function<std::optional<std::string>(const FilePanelContent&)>;
/// Answers the previous responder.
Responder SetResponder(Responder responder);

/// Runs the loop in the modal-panel mode. Answers the chosen path; nothing when cancelled or without a display.
/// A save panel appends the first allowed type to a name that has none of them, and asks before a file is replaced.
std::optional<std::string> RunModal(const FilePanelContent& content);

} // namespace FilePanel
} // namespace Quarx::Platform
