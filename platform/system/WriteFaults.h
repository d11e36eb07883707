#pragma once

#include <cstdint>

// Every writer of a file that the user asked for (an output, a state, a preset, an exported object) asks before each
// write, sync and rename whether it may go ahead, so that tests can fail each of them in turn and see that the old file
// stays whole and the message names it.
namespace Quarx::Platform {

/// [any] Answers true, but for the one call that a `CWriteFault` fails, which answers false with errno set to EIO.
bool MayWrite();

/// Seam for tests: while one exists, the `failing`-th call of `MayWrite` from then on fails (1 is the first), and
/// every other succeeds. One at a time.
class CWriteFault {
public:
    explicit CWriteFault(int64_t failing);
    ~CWriteFault();
    CWriteFault(const CWriteFault&) = delete;
    CWriteFault& operator=(const CWriteFault&) = delete;

    /// [any] The calls of `MayWrite` since it was made; past `failing`, the fault was met.
    int64_t GetCalls() const;
};

} // namespace Quarx::Platform
