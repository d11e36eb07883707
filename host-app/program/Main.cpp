#include "host-app/session/Session.h"
#include "platform/system/Bundle.h"

#include <filesystem>
#include <iostream>
#include <vector>

int main(int argumentCount, char** arguments) {
    const auto folder = std::filesystem::path(Quarx::Platform::GetProgramPath()).parent_path();
    return Quarx::HostApp::RunSession(folder / "plug-ins/OrbalynMulti.dpm",
                                      std::vector<std::string>(arguments + 1, arguments + argumentCount), std::cout,
                                      std::cerr);
}
