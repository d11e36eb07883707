#include "host-app/program/SessionModule.h"

#include "host-app/session/Session.h"
#include "platform/system/Bundle.h"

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

} // namespace

extern "C" [[gnu::visibility("default")]] int OrbalynHostRun(int argumentCount, char** arguments) {
    static_assert(std::is_same_v<decltype(&OrbalynHostRun), Quarx::HostApp::RunSessionProc>);
    return Quarx::HostApp::RunSession(GetProgramFolder() / "plug-ins/OrbalynMulti.dpm",
                                      std::vector<std::string>(arguments + 1, arguments + argumentCount),
                                      &LoadEditorModule, std::cout, std::cerr);
}
