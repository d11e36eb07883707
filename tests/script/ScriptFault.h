#pragma once

namespace Quarx::Testing {

/// A piece of script that fails as it runs, and what the failure says: the whole message or its start, as each test
/// compares.
struct SScriptFault {
    const char* script;
    const char* message;
};

} // namespace Quarx::Testing
