#pragma once

#include "foundation/system/MemMessageLog.h"
#include "hosting/log/HostingLog.h"

#include <string>
#include <vector>

namespace Quarx::Testing {

/// While one exists, the hosts' messages go to it.
class CRecordedHostingLog : public CoreUtilities::CMemMessageLog {
public:
    CRecordedHostingLog() : m_previous(Audio::PluginHost::SetHostingLog(this)) {}
    ~CRecordedHostingLog() override { Audio::PluginHost::SetHostingLog(m_previous); }
    CRecordedHostingLog(const CRecordedHostingLog&) = delete;
    CRecordedHostingLog& operator=(const CRecordedHostingLog&) = delete;

    /// "Kind: text" of each message so far.
    std::vector<std::string> GetLines() const {
        std::vector<std::string> lines;
        for (const SMessage& message : GetMessages())
            lines.push_back(std::string(GetKindName(message.kind)) + ": " + message.text.c_str());
        return lines;
    }

private:
    Core::IMessageLog* m_previous;
};

} // namespace Quarx::Testing
