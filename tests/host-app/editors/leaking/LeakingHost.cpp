// The host program with a leak of its own: it loads the session as the host does, and loses a block that it allocated
// before, so that a test can see that the leak checker still reports what our code loses.
#include "host-app/program/SessionModule.h"
#include "platform/system/Bundle.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

/// Named in the report, which the test looks for.
__attribute__((noinline)) void LoseABlockOnPurpose() {
    [[maybe_unused]] static void* volatile held = nullptr;
    held = std::malloc(100);
    held = nullptr;
}

} // namespace

int main(int argumentCount, char** arguments) {
    using namespace Quarx;
    LoseABlockOnPurpose();
    const auto path = std::filesystem::path(Platform::GetProgramPath()).parent_path() / HostApp::kSessionModulePath;
    const std::unique_ptr<Platform::CBundle, Platform::SBundleReleaser> module(Platform::CBundle::Create(path));
    const auto run = module && module->LoadExecutable(Platform::CBundle::EResidence::kForGood)
                         ? reinterpret_cast<HostApp::RunSessionProc>(module->GetFunction(HostApp::kRunSessionExport))
                         : nullptr;
    return run ? run(argumentCount, arguments) : EXIT_FAILURE;
}
