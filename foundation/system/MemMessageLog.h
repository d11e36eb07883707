#pragma once

#include "foundation/core/CharString.h"
#include "foundation/system/MessageLog.h"

#include <limits>
#include <vector>

namespace Quarx::CoreUtilities {

/// Keeps the messages in memory, in the order reported.
class CMemMessageLog : public Core::IMessageLog {
public:
    struct SMessage {
        int32_t kind;
        Core::CCharString text;
        uint32_t level;
    };

    void AddMessage(int32_t kind, const char* text, uint32_t level = 0) override;
    void Clear() override;
    void RemoveMessages(int32_t kind) override;
    int32_t GetAllMessagesCount() const override;
    int32_t GetMessagesCount(int32_t kind) const override;

    const std::vector<SMessage>& GetMessages() const { return m_messages; }

    /// New messages above this level are dropped; kept ones above it are neither counted nor printed.
    void SetLevel(uint32_t maximumLevel) { m_maximumLevel = maximumLevel; }

    static const char* GetKindName(int32_t kind);

    /// These write lines of the form "Kind: text" to the standard output.
    void PrintMessage(const SMessage& message) const;
    void PrintAll() const;
    void PrintLast() const;
    void PrintLastOfKind(int32_t kind) const;

private:
    bool IsVisible(const SMessage& message) const { return message.level <= m_maximumLevel; }
    template <typename Predicate>
    void PrintLastWhere(Predicate matches) const;

    uint32_t m_maximumLevel = std::numeric_limits<uint32_t>::max();
    std::vector<SMessage> m_messages;
};

} // namespace Quarx::CoreUtilities
