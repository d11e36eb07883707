/*
 * Works out the user's folders afresh from the environment on each call, caching nothing. A
 * folder's own variable comes before its default in the home, and the home is the override's root,
 * else HOME, else the account's entry. While the root is set, the XDG variables and TMPDIR are
 * passed over.
 */
#include "platform/system/UserFolders.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <string_view>
#include <unistd.h>

namespace Quarx::Platform {
namespace {

constexpr const char* kRootVariable = "QUARX_USER_ROOT";

/// The XDG conventions ask that a relative path in a variable be ignored.
std::optional<std::string> GetPathVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value && *value == '/')
        return value;
    return std::nullopt;
}

std::string GetAccountHome() {
    std::array<char, 4096> storage;
    passwd account{};
    passwd* found = nullptr;
    // `found` stays null when the user has no entry or the entry does not fit in `storage`. The
    // entry's texts lie in `storage`, so the home is copied out on return.
    getpwuid_r(getuid(), &account, storage.data(), storage.size(), &found);
    return found ? found->pw_dir : "";
}

std::string InHome(const std::string& relativePath) {
    std::optional<std::string> home = GetPathVariable(kRootVariable);
    if (!home)
        home = GetPathVariable("HOME");
    if (!home)
        home = GetAccountHome();
    // Without a home the answer is empty, since the relative path alone, such as "/.config", would
    // name a folder at the root of the file system.
    return home->empty() ? "" : *home + relativePath;
}

std::string GetBaseFolder(const char* variable, const std::string& defaultInHome) {
    const auto configured = GetPathVariable(variable);
    return configured && !GetPathVariable(kRootVariable) ? *configured : InHome(defaultInHome);
}

std::string GetDocumentsFolder() {
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=\"";
    constexpr std::string_view kHome = "$HOME";
    std::ifstream settings(GetUserFolder(EUserFolder::kConfiguration) + "/user-dirs.dirs");
    for (std::string line; std::getline(settings, line);) {
        if (!line.starts_with(kKey))
            continue;
        // From `XDG_DOCUMENTS_DIR="$HOME/Papers"` this takes `$HOME/Papers`, which becomes
        // "/Papers" in the home. With no closing quote, `rfind` meets the key's own, the length
        // wraps round, and the rest of the line is taken.
        const std::string value = line.substr(kKey.size(), line.rfind('"') - kKey.size());
        if (value.starts_with(kHome))
            return InHome(value.substr(kHome.size()));
        if (value.starts_with('/'))
            return value;
    }
    return InHome("/Documents");
}

} // namespace

std::string GetUserFolder(EUserFolder folder) {
    switch (folder) {
    case EUserFolder::kData:
        return GetBaseFolder("XDG_DATA_HOME", "/.local/share");
    case EUserFolder::kConfiguration:
        return GetBaseFolder("XDG_CONFIG_HOME", "/.config");
    case EUserFolder::kDocuments:
        return GetDocumentsFolder();
    case EUserFolder::kApplications: {
        const std::string data = GetUserFolder(EUserFolder::kData);
        return data.empty() ? data : data + "/applications";
    }
    case EUserFolder::kHome:
        return InHome("");
    case EUserFolder::kTemporary:
        return GetPathVariable(kRootVariable).value_or(GetPathVariable("TMPDIR").value_or("/tmp"));
    }
    return {};
}

// The earlier root is read before it is replaced, so that an inner override gives way to the outer
// one when it ends.
CUserRootOverride::CUserRootOverride(const std::string& root) : m_previous(GetPathVariable(kRootVariable)) {
    setenv(kRootVariable, root.c_str(), 1);
}

CUserRootOverride::~CUserRootOverride() {
    if (m_previous)
        setenv(kRootVariable, m_previous->c_str(), 1);
    else
        unsetenv(kRootVariable);
}

} // namespace Quarx::Platform
