/*
 * Sends paths through their stored form and back and checks which file on disk the result names.
 */
#include "hosting/values/PluginPath.h"
#include "tests/support/main/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Quarx::Audio::PluginHost {
namespace {

TEST(PluginPath, AStoredPathFindsABundleOrElseAPlainSharedObject) {
    const Testing::CTemporaryFolder folder;
    std::filesystem::create_directories(folder.Path("Both.vst"));
    folder.Write("Both.so", "");
    folder.Write("Plain.so", "");
    // Both exists in either form and the bundle wins; Plain has only the shared object. Gone has
    // neither, so it comes back with .vst although it was stored from a .so.
    const struct {
        const char* file;
        const char* found;
    } cases[] = {{"Both.vst", "Both.vst"}, {"Plain.so", "Plain.so"}, {"Sub/Gone.so", "Sub/Gone.vst"}};
    for (const auto& [file, found] : cases) {
        const System::CFilePath stored = ToStoredPluginPath(folder.Path(file).c_str(), folder.Path().c_str());
        EXPECT_EQ(FromStoredPluginPath(stored, folder.Path().c_str(), "vst").c_str(), folder.Path(found)) << file;
    }
}

} // namespace
} // namespace Quarx::Audio::PluginHost
