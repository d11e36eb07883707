/*
 * Answers file panels from a queue, or lets the real GTK panel appear and watches it. The static
 * responder cancels panels while no script exists. For a watched panel, `Watch` runs again and
 * again from the UI thread's loop, gives the input once and fails the test when a bound passes.
 */
#include "tests/support/gui/ScriptedFilePanels.h"

#include "tests/support/gui/ShownFilePanel.h"
#include "tests/support/gui/User.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

namespace Quarx::Testing {
namespace {

using namespace Platform;

[[maybe_unused]] const FilePanel::Responder kNoTestBlocksOnAPanel =
    FilePanel::SetResponder([](const FilePanelContent&) { return std::string(); });

/// The real panels that exist, shown or not.
std::vector<GtkWidget*> FindPanels() {
    std::vector<GtkWidget*> panels;
    GList* windows = gtk_window_list_toplevels();
    for (GList* each = windows; each; each = each->next) {
        if (GTK_IS_FILE_CHOOSER_DIALOG(each->data))
            panels.push_back(GTK_WIDGET(each->data));
    }
    g_list_free(windows);
    return panels;
}

// Reaches panels that are not shown as well, since one that never appeared can also hold the modal
// run.
void CancelPanels() {
    for (GtkWidget* panel : FindPanels())
        gtk_dialog_response(GTK_DIALOG(panel), GTK_RESPONSE_CANCEL);
}

std::string DescribeFolder(GtkWidget* panel) {
    // GTK hands over the string, which must be freed with `g_free`, and gives null when there is
    // no current folder.
    const std::unique_ptr<char, decltype(&g_free)> folder(gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(panel)),
                                                          g_free);
    return folder ? folder.get() : "no folder";
}

/// What a panel let appear waits for, polled from the UI thread's loop.
struct SPanelWatch {
    std::function<void()> input;
    std::chrono::seconds bound;
    std::chrono::steady_clock::time_point deadline;
    bool given = false;
};

// Each call looks once and posts the next, which keeps the shared state alive. Polling ends when
// the panel has gone after the input, or when a deadline has passed.
void Watch(const std::shared_ptr<SPanelWatch>& watch) {
    GtkWidget* const panel = FindShownFilePanel();
    const bool late = std::chrono::steady_clock::now() > watch->deadline;
    if (!watch->given && panel) {
        watch->input();
        watch->given = true;
        // The bound starts afresh: with 20 s, a panel shown after 15 s still has 20 s to close.
        watch->deadline = std::chrono::steady_clock::now() + watch->bound;
    } else if (!watch->given && late) {
        ADD_FAILURE() << "the file panel was not shown within " << watch->bound.count() << " s";
        return CancelPanels();
    } else if (watch->given && !panel) {
        return;
    } else if (watch->given && late) {
        ADD_FAILURE() << "the file panel was still open " << watch->bound.count()
                      << " s after the input, in the folder " << DescribeFolder(panel);
        return CancelPanels();
    }
    User::Later([watch] { Watch(watch); });
}

} // namespace

CScriptedFilePanels::CScriptedFilePanels() {
    m_previous = FilePanel::SetResponder([this](const FilePanelContent& content) {
        m_shown.push_back(content);
        // An empty path stands for cancelling, and queueing it lets the lines below take an answer
        // in every case.
        if (m_answers.empty())
            Choose({});
        std::optional<std::string> answer = m_answers.front();
        m_answers.pop_front();
        // An empty optional differs from the marker and is passed on, so the panel really appears.
        // A proposal of folder "/a" and file "b" becomes "/a/b".
        if (answer == kProposal)
            answer = content.file.empty() ? std::string() : content.folder + '/' + content.file;
        return answer;
    });
}

void CScriptedFilePanels::LetAppearFor(std::function<void()> input, std::chrono::seconds bound) {
    LetAppear();
    // The first deadline counts from this call, not from the opening of the panel.
    auto watch =
        std::make_shared<SPanelWatch>(SPanelWatch{std::move(input), bound, std::chrono::steady_clock::now() + bound});
    User::Later([watch] { Watch(watch); });
}

} // namespace Quarx::Testing
