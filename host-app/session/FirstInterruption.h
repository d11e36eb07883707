#pragma once

#include <csignal>
#include <string>

namespace Quarx::HostApp {

class IEditors;

/// [main] While it lives, the first interruption (Ctrl-C), termination or hang-up of the process does not end it: it is
/// noted, and the main loop is woken to look, so that the session can end as it would otherwise and keep what it was
/// asked to. Any signal after it meets what was there before, as does every signal once this is gone. A signal that the
/// process was told to ignore stays ignored. One at a time.
class CFirstInterruption {
public:
    /// The editors, whose main loop is woken, are borrowed.
    explicit CFirstInterruption(IEditors& editors);
    ~CFirstInterruption();
    CFirstInterruption(const CFirstInterruption&) = delete;
    CFirstInterruption& operator=(const CFirstInterruption&) = delete;

    /// The signal that came, or 0.
    int GetSignal() const;

    /// How the session says that it came, without the program's name: empty when none came.
    std::string Describe() const;
};

} // namespace Quarx::HostApp
