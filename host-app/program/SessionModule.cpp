#include "host-app/program/SessionModule.h"

#include "host-app/program/StandardOutputBuffer.h"
#include "host-app/session/DescriptorStream.h"
#include "host-app/session/Session.h"
#include "platform/system/Bundle.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

std::filesystem::path GetProgramFolder() {
    return std::filesystem::path(Quarx::Platform::GetProgramPath()).parent_path();
}

/// The editors' module stays for good: the toolkit that it brings in cannot be unloaded.
Quarx::HostApp::IEditors* LoadEditorModule() {
    using namespace Quarx;
    const auto path = GetProgramFolder() / HostApp::kEditorModulePath;
    const std::unique_ptr<Platform::CBundle, Platform::SBundleReleaser> module(Platform::CBundle::Create(path));
    if (!module || !module->LoadExecutable(Platform::CBundle::EResidence::kForGood)) {
        std::cerr << "orbalyn-host: cannot load " << path.string() << std::endl;
        return nullptr;
    }
    using EditorsProc = HostApp::IEditors* (*)();
    const auto editors = reinterpret_cast<EditorsProc>(module->GetFunction(HostApp::kEditorsExport));
    return editors ? editors() : nullptr;
}

/// What could not be written to standard output is a failure, said with the system's reason, as the standard tools
/// do: the text that was asked for would be lost without a word.
int FinishStandardOutput(int status, Quarx::HostApp::CStandardOutputBuffer& output) {
    const int reason = output.Finish();
    if (reason == 0)
        return status;
    std::cerr << "orbalyn-host: cannot write standard output: "
              << Quarx::HostApp::CDescriptorStream::DescribeWriteFailure(reason) << std::endl;
    return status == EXIT_SUCCESS ? EXIT_FAILURE : status;
}

} // namespace

extern "C" [[gnu::visibility("default")]] int OrbalynHostRun(int argumentCount, char** arguments) {
    static_assert(std::is_same_v<decltype(&OrbalynHostRun), Quarx::HostApp::RunSessionProc>);
    // A reader that closes standard output fails the writes to it, which end the rendering and are said; the rest of
    // the session still saves what was asked.
    std::signal(SIGPIPE, SIG_IGN);
    Quarx::HostApp::CStandardOutputBuffer buffer;
    std::ostream output(&buffer);
    const int status = Quarx::HostApp::RunSession(GetProgramFolder() / "plug-ins/OrbalynMulti.dpm",
                                                  std::vector<std::string>(arguments + 1, arguments + argumentCount),
                                                  &LoadEditorModule, output, std::cerr);
    return FinishStandardOutput(status, buffer);
}
