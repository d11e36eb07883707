#include "tests/support/allocation/AllocationCounter.h"

#include <gtest/gtest.h>

// The tests that claim "allocates nothing" are only as good as this.
TEST(AllocationCounter, SeesNewAndMalloc) {
    const Quarx::Testing::CAllocationCounter allocations;
    int* volatile number = new int;
    void* volatile memory = std::malloc(8);
    EXPECT_EQ(allocations.Count(), 2u);
    std::free(memory);
    delete number;
}
