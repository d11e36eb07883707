#pragma once

#include "platform/ui/FilePanel.h"

#include <chrono>
#include <deque>
#include <functional>

namespace Quarx::Testing {

/// While one exists it answers every file or folder panel in the user's place and records it. Without a scripted
/// answer the panel is cancelled. The same happens, unrecorded, in a program that has no script.
class CScriptedFilePanels {
public:
    CScriptedFilePanels();
    ~CScriptedFilePanels() { Platform::FilePanel::SetResponder(m_previous); }
    CScriptedFilePanels(const CScriptedFilePanels&) = delete;
    CScriptedFilePanels& operator=(const CScriptedFilePanels&) = delete;

    /// Scripts the next panel: this path is chosen, and replaced if it is a file to save that exists.
    void Choose(std::string path) { m_answers.emplace_back(std::move(path)); }
    /// Scripts the next panel: its user takes what it proposes, as Return does; a panel that proposes no file is
    /// cancelled.
    void AcceptProposal() { m_answers.emplace_back(kProposal); }
    /// Scripts the next panel: it really appears, and waits for input.
    void LetAppear() { m_answers.emplace_back(std::nullopt); }
    /// Scripts the next panel: it really appears, and `input` runs from the UI thread's loop once it is shown. A
    /// panel that is not shown within `bound`, or still open that long after the input, fails the test with the
    /// reason and is cancelled, so that the modal run ends.
    void LetAppearFor(std::function<void()> input, std::chrono::seconds bound = std::chrono::seconds(20));

    const std::vector<Platform::FilePanelContent>& GetShown() const { return m_shown; }

private:
    static constexpr const char* kProposal = "\n";

    Platform::FilePanel::Responder m_previous;
    std::deque<std::optional<std::string>> m_answers;
    std::vector<Platform::FilePanelContent> m_shown;
};

} // namespace Quarx::Testing
