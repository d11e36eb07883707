#pragma once

#include "foundation/system/MessageLog.h"

namespace Quarx::AppEngine {

/// Writes to a borrowed message log, or nowhere when that is null.
class CReporter {
public:
    explicit CReporter(Core::IMessageLog* log) : m_log(log) {}

    Core::IMessageLog* GetLog() const { return m_log; }

    /// Answers false, for the operation that failed to pass on.
    bool Error(const char* text) const {
        Add(Core::IMessageLog::kError, text);
        return false;
    }

    void Warning(const char* text) const { Add(Core::IMessageLog::kWarning, text); }
    void Info(const char* text) const { Add(Core::IMessageLog::kInfo, text); }

private:
    void Add(Core::IMessageLog::EKind kind, const char* text) const {
        if (m_log)
            m_log->AddMessage(kind, text);
    }

    Core::IMessageLog* m_log;
};

} // namespace Quarx::AppEngine
