#include "platform/system/Bundle.h"
#include "platform/system/SharedObjectNeeds.h"

#include <gtest/gtest.h>

#include <memory>

namespace Quarx::Platform {
namespace {

struct SBundleRelease {
    void operator()(CBundle* bundle) const { bundle->Release(); }
};

// A module whose function calls into no library is refused when it is loaded, whether it binds its own symbols at
// load, as ours do, or leaves them to their first call, as foreign plug-ins may: never loaded to end the process at
// that call.
TEST(Bundle, AModuleWithAMissingFunctionIsNotLoaded) {
    struct SCase {
        const char* path;
        bool bindsAtLoad;
        bool loads;
    };
    const SCase cases[] = {
        {QUARX_NEEDS_FIRST, false, true},
        {QUARX_NEEDS_MISSING_LAZY, false, false},
        {QUARX_NEEDS_MISSING_NOW, true, false},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.path);
        const auto needs = ReadSharedObjectNeeds(test.path);
        ASSERT_TRUE(needs);
        EXPECT_EQ(needs->bindsAtLoad, test.bindsAtLoad);
        const std::unique_ptr<CBundle, SBundleRelease> bundle(CBundle::Create(test.path));
        ASSERT_TRUE(bundle);
        EXPECT_EQ(bundle->LoadExecutable(), test.loads);
        EXPECT_EQ(bundle->GetLibraryHandle() != nullptr, test.loads);
    }
}

} // namespace
} // namespace Quarx::Platform
