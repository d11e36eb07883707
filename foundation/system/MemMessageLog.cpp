/*
 * Stores messages up to a maximum level and applies the same limit again when counting and
 * printing. Lowering the limit therefore hides kept messages, and raising it shows them again, but
 * messages dropped on arrival do not return.
 */
#include "foundation/system/MemMessageLog.h"

#include "platform/system/ControlCharacters.h"

#include <algorithm>
#include <cstdio>

namespace Quarx::CoreUtilities {

void CMemMessageLog::AddMessage(int32_t kind, const char* text, uint32_t level) {
    // With a maximum of 1, levels 0 and 1 are kept and level 2 is dropped.
    if (level <= m_maximumLevel)
        m_messages.push_back({kind, Core::CCharString(text), level});
}

void CMemMessageLog::Clear() {
    m_messages.clear();
}

// Removes by kind alone, so messages hidden by the level go too.
void CMemMessageLog::RemoveMessages(int32_t kind) {
    std::erase_if(m_messages, [kind](const SMessage& message) { return message.kind == kind; });
}

int32_t CMemMessageLog::GetAllMessagesCount() const {
    return static_cast<int32_t>(
        std::ranges::count_if(m_messages, [this](const SMessage& message) { return IsVisible(message); }));
}

int32_t CMemMessageLog::GetMessagesCount(int32_t kind) const {
    return static_cast<int32_t>(std::ranges::count_if(
        m_messages, [&](const SMessage& message) { return message.kind == kind && IsVisible(message); }));
}

const char* CMemMessageLog::GetKindName(int32_t kind) {
    switch (kind) {
    case kError:
        return "Error";
    case kWarning:
        return "Warning";
    case kInfo:
        return "Info";
    default:
        return "Message";
    }
}

// Control characters in the text are escaped but line breaks are kept, so one message may take
// several lines.
void CMemMessageLog::PrintMessage(const SMessage& message) const {
    if (IsVisible(message))
        std::printf("%s: %s\n", GetKindName(message.kind),
                    Platform::EscapeControlCharacters(message.text.GetString(), Platform::ELineBreaks::kKeep).c_str());
}

void CMemMessageLog::PrintAll() const {
    for (const SMessage& message : m_messages)
        PrintMessage(message);
}

template <typename Predicate>
void CMemMessageLog::PrintLastWhere(Predicate matches) const {
    // Searches from the newest back and tests visibility together with the predicate, so a hidden
    // newest message does not mask an older visible one. Prints nothing without a match.
    const auto last = std::find_if(m_messages.rbegin(), m_messages.rend(),
                                   [&](const SMessage& message) { return IsVisible(message) && matches(message); });
    if (last != m_messages.rend())
        PrintMessage(*last);
}

void CMemMessageLog::PrintLast() const {
    PrintLastWhere([](const SMessage&) { return true; });
}

void CMemMessageLog::PrintLastOfKind(int32_t kind) const {
    PrintLastWhere([kind](const SMessage& message) { return message.kind == kind; });
}

} // namespace Quarx::CoreUtilities
