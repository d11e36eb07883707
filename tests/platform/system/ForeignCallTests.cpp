#include "platform/system/ForeignCall.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <stdexcept>

namespace Quarx::Platform {
namespace {

// What foreign code does to the floating-point environment stays there, whether it returns or throws; and while it
// runs, the thread can tell where it is.
TEST(ForeignCall, TheCallersEnvironmentOutlivesTheCallAndTheCallIsKnownWhileItRuns) {
    const SForeignCallSite site{nullptr, "Plug-In.so", "effOpen"};
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "throws" : "returns");
        const CForeignCallWatch watch;
        const char* seen = nullptr;
        CallForeign(site, [&] {
            seen = CForeignCallFrame::GetInnermost()->GetSite().call;
            std::fesetround(FE_UPWARD);
            feenableexcept(FE_INVALID | FE_DIVBYZERO);
            if (throws)
                throw std::runtime_error("foreign");
        });
        EXPECT_EQ(watch.HasFailed(), throws);
        EXPECT_STREQ(seen, "effOpen");
        EXPECT_EQ(CForeignCallFrame::GetInnermost(), nullptr);
        EXPECT_EQ(std::fegetround(), FE_TONEAREST);
        EXPECT_EQ(fegetexcept(), 0);
    }
}

} // namespace
} // namespace Quarx::Platform
