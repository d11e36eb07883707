/*
 * Outside a run messages pass through unchanged; during one, each gets the skin's file put before
 * it, repeats are dropped, and the rest is both stored and printed, up to a bound.
 */
#include "SkinEngine/ui/SkinRunLog.h"

#include "SkinEngine/parser/SkinBounds.h"
#include "platform/system/ControlCharacters.h"

#include <algorithm>
#include <cstdio>

namespace Quarx::AppEngine {

void CSkinRunLog::BeginRun(const char* skinFile) {
    m_running = true;
    m_prefix = std::string("Skin '") + (skinFile ? skinFile : "") + "': ";
    m_said = 0;
}

void CSkinRunLog::EndRun() {
    m_running = false;
}

void CSkinRunLog::AddMessage(int32_t kind, const char* text, uint32_t level) {
    if (!m_running)
        return CMemMessageLog::AddMessage(kind, text, level);
    std::string line = m_prefix + (text ? text : "");
    if (IsHeld(line.c_str()) || m_said > SkinBounds::kMaxRunMessages)
        return;
    // Only different messages count, and one notice follows the last of them. With a bound of 3,
    // the first three are said, the fourth is replaced by the notice, and m_said then stays at 4,
    // which drops whatever comes later.
    if (++m_said > SkinBounds::kMaxRunMessages) {
        kind = kWarning;
        line = m_prefix + "it said more than " + std::to_string(SkinBounds::kMaxRunMessages) +
               " different things while it ran: the rest is not said";
    }
    CMemMessageLog::AddMessage(kind, line.c_str(), level);
    // A skin's text may hold line breaks and a terminal's controls: on standard error each message stays one line.
    std::fprintf(stderr, "%s\n", Platform::EscapeControlCharacters(line).c_str());
}

bool CSkinRunLog::IsHeld(const char* text) const {
    return std::ranges::any_of(GetMessages(), [text](const SMessage& message) { return message.text == text; });
}

} // namespace Quarx::AppEngine
