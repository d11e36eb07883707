#pragma once

#include <cstdint>

namespace Quarx::Core {

/// [owner] Where parsers and loaders report while they work.
class IMessageLog {
public:
    /// Any other value is a plain message too.
    enum EKind : int32_t { kError = 0, kWarning = 1, kInfo = 2, kMessage = 3 };

    virtual ~IMessageLog() = default;

    /// Copies the text. The higher the level, the less important the message.
    virtual void AddMessage(int32_t kind, const char* text, uint32_t level = 0) = 0;

    virtual void Clear() = 0;
    virtual void RemoveMessages(int32_t kind) = 0;
    virtual int32_t GetAllMessagesCount() const = 0;
    virtual int32_t GetMessagesCount(int32_t kind) const = 0;
};

} // namespace Quarx::Core
