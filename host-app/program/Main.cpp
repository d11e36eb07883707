/*
 * Finds the session module relative to the program's own path, not the working directory, loads it
 * and hands it the command line. The session's answer becomes the exit status.
 */
#include "host-app/program/SessionModule.h"
#include "platform/system/Bundle.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

int main(int argumentCount, char** arguments) {
    using namespace Quarx;
    const auto path = std::filesystem::path(Platform::GetProgramPath()).parent_path() / HostApp::kSessionModulePath;
    const std::unique_ptr<Platform::CBundle, Platform::SBundleReleaser> module(Platform::CBundle::Create(path));
    // A module that is not there, one that does not load and one without the export all leave
    // `run` null, and so share one message.
    const auto run = module && module->LoadExecutable(Platform::CBundle::EResidence::kForGood)
                         ? reinterpret_cast<HostApp::RunSessionProc>(module->GetFunction(HostApp::kRunSessionExport))
                         : nullptr;
    if (!run) {
        std::cerr << "orbalyn-host: cannot load " << path.string() << std::endl;
        return EXIT_FAILURE;
    }
    return run(argumentCount, arguments);
}
