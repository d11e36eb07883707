#include "host-app/session/Draft.h"

#include "host-app/session/HostBounds.h"
#include "host-app/session/StartingPlace.h"
#include "platform/system/StandardDescriptors.h"
#include "platform/system/WriteFaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace Quarx::HostApp {
namespace {

constexpr mode_t kModeBeforeUmask = 0666;

/// Those that end the process unless it catches them; the last is the file-size limit's, which is ignored instead.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGXFSZ};
constexpr int kFileSizeSignal = SIGXFSZ;
static_assert(std::size(kSignals) == CDraft::kCaughtSignals);

/// What the signal handler removes: written before it is published, read only by the handler.
char g_draftPath[PATH_MAX];
volatile std::sig_atomic_t g_hasDraft = 0;

void RemoveDraftAndEnd(int signal) {
    if (g_hasDraft)
        unlink(g_draftPath);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

/// Whether the call failed for a reason other than a file system that cannot put such a thing on the disk.
bool FailedToSync(int result) {
    return result != 0 && errno != EINVAL;
}

/// Puts the folder's entries on the disk.
std::string SyncFolder(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path();
    const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return std::strerror(errno);
    const bool failed = FailedToSync(fsync(descriptor));
    const std::string reason = failed ? std::strerror(errno) : "";
    close(descriptor);
    return failed ? "its folder could not be put on the disk (" + reason + ")" : "";
}

} // namespace

std::string CDraft::MakeUnguessableName(const std::string& target) {
    static std::mt19937_64 generator{std::random_device{}()};
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".part%012llx",
                  static_cast<unsigned long long>(generator() & 0xFFFFFFFFFFFFull));
    return target + suffix;
}

CDraft::CDraft(const std::string& target, NameMaker makeName) : m_target(target) {
    if (makeName(target).size() >= sizeof g_draftPath)
        throw std::runtime_error("its name is too long");
    // Caught before the file exists, since a signal may come the moment that it does. Its name is published before
    // the file is made: nobody can guess it, so whatever bears it then is this draft.
    CatchSignals();
    for (int attempt = 0; attempt < Bounds::kMaxDraftNameAttempts && m_file < 0; ++attempt) {
        m_path = makeName(target);
        std::memcpy(g_draftPath, m_path.c_str(), m_path.size() + 1);
        g_hasDraft = 1;
        m_file = open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kModeBeforeUmask);
        if (m_file < 0)
            g_hasDraft = 0;
        if (m_file < 0 && errno != EEXIST)
            break;
    }
    // Made as the mask of the command's start leaves it, whatever a plug-in set since.
    if (m_file >= 0)
        fchmod(m_file, StartingPlace::GetNewFileMode());
    if (m_file < 0) {
        const std::string reason = std::strerror(errno);
        ReleaseSignals();
        throw std::runtime_error(reason);
    }
}

CDraft::~CDraft() {
    if (!m_committed)
        unlink(m_path.c_str());
    ReleaseSignals();
    close(m_file);
}

std::string CDraft::Commit() {
    // The writer opened the draft by its name: it must still be the file made here.
    struct stat made = {};
    struct stat named = {};
    if (fstat(m_file, &made) != 0 || lstat(m_path.c_str(), &named) != 0 || made.st_dev != named.st_dev ||
        made.st_ino != named.st_ino)
        return "its draft " + m_path + " was replaced meanwhile";
    if (struct stat old = {}; stat(m_target.c_str(), &old) == 0)
        fchmod(m_file, old.st_mode & ACCESSPERMS);
    if (!Platform::MayWrite() || FailedToSync(fsync(m_file)))
        return std::strerror(errno);
    if (!Platform::MayWrite() || std::rename(m_path.c_str(), m_target.c_str()) != 0)
        return std::strerror(errno);
    g_hasDraft = 0;
    m_committed = true;
    return SyncFolder(m_target);
}

void CDraft::CatchSignals() {
    for (size_t index = 0; index < std::size(kSignals); ++index) {
        struct sigaction action = {};
        action.sa_handler = kSignals[index] == kFileSizeSignal ? SIG_IGN : RemoveDraftAndEnd;
        sigemptyset(&action.sa_mask);
        sigaction(kSignals[index], nullptr, &m_previousActions[index]);
        // A signal that the process was told to ignore stays ignored.
        if (m_previousActions[index].sa_handler != SIG_IGN)
            sigaction(kSignals[index], &action, nullptr);
    }
    // So that a plug-in called while the draft is written does not leave it behind on Ctrl-C.
    Platform::StandardDescriptors::KeepEndingSignals();
}

void CDraft::ReleaseSignals() {
    for (size_t index = 0; index < std::size(kSignals); ++index)
        sigaction(kSignals[index], &m_previousActions[index], nullptr);
    g_hasDraft = 0;
    Platform::StandardDescriptors::KeepEndingSignals();
}

} // namespace Quarx::HostApp
