#include "platform/system/Bundle.h"
#include "platform/system/SharedObjectNeeds.h"

#include "tests/support/main/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sys/stat.h>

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

// A named pipe where the module would be is never opened: opening one waits for a writer that never comes.
TEST(Bundle, TakesOnlyARegularFileForItsModule) {
    const Testing::CTemporaryFolder folder;
    const struct {
        const char* bundle;
        const char* pipe;
    } cases[] = {{"X.vst", "X.vst/X.so"},
                 {"Y.vst3", "Y.vst3/Contents/x86_64-linux/Y.so"},
                 {"Z.vst", "Z.vst/Other.so"},
                 {"Alone.so", "Alone.so"}};
    for (const auto& [bundlePath, pipe] : cases) {
        SCOPED_TRACE(pipe);
        const std::string path = folder.Path(pipe);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        const std::unique_ptr<CBundle, SBundleRelease> bundle(CBundle::Create(folder.Path(bundlePath)));
        ASSERT_TRUE(bundle);
        EXPECT_EQ(bundle->GetExecutablePath(), "");
        EXPECT_FALSE(bundle->LoadExecutable());
    }
}

} // namespace
} // namespace Quarx::Platform
