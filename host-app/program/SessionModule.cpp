#include "host-app/program/SessionModule.h"

#include "host-app/session/Session.h"
#include "platform/system/Bundle.h"

#include <filesystem>
#include <iostream>
#include <type_traits>
#include <vector>

extern "C" [[gnu::visibility("default")]] int OrbalynHostRun(int argumentCount, char** arguments) {
    static_assert(std::is_same_v<decltype(&OrbalynHostRun), Quarx::HostApp::RunSessionProc>);
    const auto folder = std::filesystem::path(Quarx::Platform::GetProgramPath()).parent_path();
    return Quarx::HostApp::RunSession(folder / "plug-ins/OrbalynMulti.dpm",
                                      std::vector<std::string>(arguments + 1, arguments + argumentCount), std::cout,
                                      std::cerr);
}
