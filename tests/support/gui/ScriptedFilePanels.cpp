#include "tests/support/gui/ScriptedFilePanels.h"

namespace Quarx::Testing {
namespace {

using namespace Platform;

[[maybe_unused]] const FilePanel::Responder kNoTestBlocksOnAPanel =
    FilePanel::SetResponder([](const FilePanelContent&) { return std::string(); });

} // namespace

CScriptedFilePanels::CScriptedFilePanels() {
    m_previous = FilePanel::SetResponder([this](const FilePanelContent& content) {
        m_shown.push_back(content);
        if (m_answers.empty())
            Choose({});
        std::optional<std::string> answer = m_answers.front();
        m_answers.pop_front();
        if (answer == kProposal)
            answer = content.file.empty() ? std::string() : content.folder + '/' + content.file;
        return answer;
    });
}

} // namespace Quarx::Testing
