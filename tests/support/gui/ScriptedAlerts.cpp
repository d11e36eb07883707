/*
 * Answers alerts through a responder: a static one dismisses them from program start, and each
 * script replaces the responder before it and puts that back, so nested scripts must end in
 * reverse order.
 */
#include "tests/support/gui/ScriptedAlerts.h"

namespace Quarx::Testing {
namespace {

using Platform::AlertContent;
using Platform::CAlert;

[[maybe_unused]] const CAlert::Responder kNoTestBlocksOnAnAlert =
    CAlert::SetResponder([](const AlertContent&) { return CAlert::kDismissed; });

} // namespace

CScriptedAlerts::CScriptedAlerts()
    : m_previous(CAlert::SetResponder([this](const AlertContent& content) { return Answer(content); })) {
}

CScriptedAlerts::~CScriptedAlerts() {
    CAlert::SetResponder(m_previous);
}

std::optional<int> CScriptedAlerts::Answer(const AlertContent& content) {
    m_shown.push_back(content);
    if (m_answers.empty())
        return CAlert::kDismissed;
    // An empty optional is an answer too: it lets the alert really appear.
    const std::optional<int> answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

} // namespace Quarx::Testing
