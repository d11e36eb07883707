#pragma once

#include "platform/system/Opener.h"

namespace Quarx::Testing {

/// While one exists, documents and addresses are recorded in place of being opened.
class CRecordingOpener {
public:
    /// For each launch, the program's name followed by its arguments.
    std::vector<std::vector<std::string>> launches;
    /// What each launch answers: false as where no program opens such a document.
    bool succeeds = true;

private:
    Platform::CLauncherOverride m_override{[this](const std::vector<std::string>& commandLine) {
        launches.push_back(commandLine);
        return succeeds;
    }};
};

} // namespace Quarx::Testing
