#pragma once

#include "platform/ui/Alert.h"

#include <deque>

namespace Quarx::Testing {

/// While one exists it answers every alert in the user's place and records it. Without a scripted answer the alert is
/// dismissed, as by Escape. The same happens, unrecorded, in a program that links this library and has no script.
class CScriptedAlerts {
public:
    CScriptedAlerts();
    ~CScriptedAlerts();
    CScriptedAlerts(const CScriptedAlerts&) = delete;
    CScriptedAlerts& operator=(const CScriptedAlerts&) = delete;

    /// Scripts the next alert: its button with this index is pressed.
    void PressButton(int index) { m_answers.emplace_back(Platform::CAlert::kFirstButton + index); }
    /// Scripts the next alert: it really appears, and waits for input or its time-out.
    void LetAppear() { m_answers.emplace_back(std::nullopt); }

    const std::vector<Platform::AlertContent>& GetShown() const { return m_shown; }

private:
    std::optional<int> Answer(const Platform::AlertContent& content);

    Platform::CAlert::Responder m_previous;
    std::deque<std::optional<int>> m_answers;
    std::vector<Platform::AlertContent> m_shown;
};

} // namespace Quarx::Testing
