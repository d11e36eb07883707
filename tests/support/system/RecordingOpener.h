#pragma once

#include "platform/system/Opener.h"
#include "tests/support/system/SystemDesktopEntries.h"

#include <optional>

namespace Quarx::Testing {

/// While one exists, documents and addresses are recorded in place of being opened, with the applications of
/// `CSystemDesktopEntries` on the system.
class CRecordingOpener {
public:
    enum class EActor {
        kUser,   ///< what the test does on this thread stands for the user's own input, as a click would
        kNobody, ///< only what the test's real input (clicks, keys, menu choices) causes counts as the user's
    };

    explicit CRecordingOpener(EActor actor = EActor::kUser) {
        if (actor == EActor::kUser)
            m_user.emplace();
    }

    /// For each launch, the program's name followed by its arguments.
    std::vector<std::vector<std::string>> launches;
    /// What each launch answers: false as where no program opens such a document.
    bool succeeds = true;
    const CSystemDesktopEntries applications;

private:
    Platform::CLauncherOverride m_override{[this](const std::vector<std::string>& commandLine) {
        launches.push_back(commandLine);
        return succeeds;
    }};
    std::optional<Platform::CUserAction> m_user;
};

} // namespace Quarx::Testing
