#pragma once

#include <optional>
#include <string>

namespace Quarx::Platform {

/// The user's folders by the XDG conventions. None needs privileges to be written.
enum class EUserFolder {
    kData,          ///< $XDG_DATA_HOME, or ~/.local/share
    kConfiguration, ///< $XDG_CONFIG_HOME, or ~/.config
    kDocuments,     ///< XDG_DOCUMENTS_DIR of user-dirs.dirs, or ~/Documents
    kApplications,  ///< "applications" in the data folder
    kTemporary,     ///< $TMPDIR, or /tmp
    kHome           ///< the home itself, where some programs keep folders of their own ("~/.vst")
};

/// [any] The folder's absolute path, or an empty text when the user has no home. The folder need not exist.
std::string GetUserFolder(EUserFolder folder);

/// Seam for tests: while one exists, every user folder lies under `root`, as in a home without XDG settings
/// (the temporary folder is the root itself). The root travels in the environment, as QUARX_USER_ROOT, so it also
/// holds for loaded bundles and child processes. Create and destroy it while no other thread runs.
class CUserRootOverride {
public:
    explicit CUserRootOverride(const std::string& root);
    ~CUserRootOverride();
    CUserRootOverride(const CUserRootOverride&) = delete;
    CUserRootOverride& operator=(const CUserRootOverride&) = delete;

private:
    std::optional<std::string> m_previous;
};

} // namespace Quarx::Platform
