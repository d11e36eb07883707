#pragma once

#include <csignal>
#include <string>

namespace Quarx::HostApp {

/// [owner] A new file beside a target, which takes the target's place once it is whole, and is removed otherwise: when
/// it is destroyed uncommitted, and when the process is interrupted or terminated meanwhile. Its name cannot be
/// guessed, and it is made by this process alone, so nothing planted under a name leads the writing elsewhere. While it
/// exists, a file grown beyond the process's size limit fails its writes in place of killing the process.
class CDraft {
public:
    static constexpr size_t kCaughtSignals = 4;

    /// Names a draft of the target; each call may answer another name.
    using NameMaker = std::string (*)(const std::string& target);

    /// Throws `std::runtime_error` with the reason when there can be none. Only tests choose the names.
    explicit CDraft(const std::string& target, NameMaker makeName = MakeUnguessableName);
    ~CDraft();
    CDraft(const CDraft&) = delete;
    CDraft& operator=(const CDraft&) = delete;

    const std::string& GetPath() const { return m_path; }

    /// Gives the draft the permissions of the file that it replaces, puts it on the disk and in the target's place,
    /// and puts that folder on the disk, so that the new name outlives a crash too. Answers why that failed, or
    /// nothing.
    std::string Commit();

    /// The target's name with a random suffix.
    static std::string MakeUnguessableName(const std::string& target);

private:
    void CatchSignals();
    void ReleaseSignals();

    std::string m_target;
    std::string m_path;
    int m_file = -1;
    bool m_committed = false;
    struct sigaction m_previousActions[kCaughtSignals] = {};
};

} // namespace Quarx::HostApp
