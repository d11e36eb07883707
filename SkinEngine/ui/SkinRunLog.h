#pragma once

#include "foundation/system/MemMessageLog.h"

#include <string>

namespace Quarx::AppEngine {

/// [main] The log of one skin window. While its skin runs, what the skin's scripts and actions report (a run stopped
/// at a bound, an exception, a program refused) is said once a kind: a text that the log holds already is dropped, and
/// a new one is kept with the skin's file before it and written as one line of standard error, which a host program
/// or a terminal shows, its control characters and line breaks escaped. Messages of a load are kept as they come and
/// said by the load's report.
class CSkinRunLog final : public CoreUtilities::CMemMessageLog {
public:
    /// From here until `EndRun`, messages are those of the skin in `skinFile`.
    void BeginRun(const char* skinFile);
    void EndRun();

    void AddMessage(int32_t kind, const char* text, uint32_t level = 0) override;

private:
    bool IsHeld(const char* text) const;

    bool m_running = false;
    std::string m_prefix;
    /// Different messages said since the run began.
    std::size_t m_said = 0;
};

} // namespace Quarx::AppEngine
