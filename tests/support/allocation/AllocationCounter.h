#pragma once

#include <cstddef>

namespace Quarx::Testing {

/// Counts the heap allocations (`new` and `malloc` alike) that the calling thread makes from its construction on,
/// in the program and in the modules that it has loaded.
class CAllocationCounter {
public:
    CAllocationCounter();

    size_t Count() const;

private:
    size_t m_start;
};

} // namespace Quarx::Testing
