#pragma once

#include "foundation/core/Command.h"

#include <atomic>

namespace Quarx::Testing {

/// A command that counts its executions, and can report its own destruction.
class CProbe : public Core::ICommand {
public:
    explicit CProbe(int* deletions = nullptr) : m_deletions(deletions) {}
    ~CProbe() override {
        if (m_deletions)
            ++*m_deletions;
    }

    void Execute() override { ++runs; }

    std::atomic<int> runs = 0;

private:
    int* m_deletions;
};

} // namespace Quarx::Testing
