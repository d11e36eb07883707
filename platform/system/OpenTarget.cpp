#include "platform/system/OpenTarget.h"

#include "platform/system/SystemLibrary.h"

// The 32-bit build of the script engine's tests has no desktop and no database of types; there no file counts as a
// document, and nothing opens one.
#if __has_include(<gio/gio.h>)
#define QUARX_HAS_CONTENT_TYPES 1
#include <gio/gio.h>
#else
#define QUARX_HAS_CONTENT_TYPES 0
#endif

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace Quarx::Platform {
namespace {

constexpr const char* kSchemeHandler = "x-scheme-handler/";
constexpr const char* kFileScheme = "file";
/// The schemes of web and mail addresses, which a browser or a mail program shows and runs nothing of.
constexpr const char* kOpenedSchemes[] = {"http", "https", "mailto"};
constexpr const char* kMailScheme = "mailto";
/// The fields of a mail address's query by which mail programs attach a file of the user's to the draft they open.
constexpr std::string_view kAttachmentFields[] = {"attach", "attachment"};
constexpr const char* kFolderType = "inode/directory";
/// Bytes of a file's start that the database looks at to tell its type.
constexpr size_t kSniffedBytes = 4096;
/// The types that the database gives programs and what runs them, with their kinds: what a runtime or a
/// compatibility layer starts when the file is opened (a Java archive; a Windows installer, shortcut, Internet
/// shortcut or batch file), and software packages, which an installer opens to install. A script's type (a shell's,
/// Python's, Perl's) shows as one of these generic icons, whatever it is a kind of.
constexpr const char* kProgramTypes[] = {"application/x-executable",
                                         "application/x-sharedlib",
                                         "application/x-desktop",
                                         "application/x-java-archive",
                                         "application/x-msi",
                                         "application/x-ms-shortcut",
                                         "application/x-mswinurl",
                                         "application/x-bat",
                                         "application/vnd.debian.binary-package",
                                         "application/x-rpm",
                                         "application/vnd.flatpak",
                                         "application/vnd.flatpak.ref",
                                         "application/vnd.flatpak.repo",
                                         "application/vnd.snap"};
constexpr const char* kProgramIcons[] = {"application-x-executable", "text-x-script"};

#if QUARX_HAS_CONTENT_TYPES
/// The system's library of the database, by the name that the loader knows it by.
constexpr const char* kContentTypesLibrary = "libgio-2.0.so.0";

/// The calls of the database, loaded the first time that a target is classified: a run that opens nothing maps none
/// of its libraries.
struct SContentTypes {
    decltype(&g_content_type_guess) guess = nullptr;
    decltype(&g_content_type_is_a) isA = nullptr;
    decltype(&g_content_type_get_generic_icon_name) getGenericIcon = nullptr;
    decltype(&g_filename_from_uri) getFileName = nullptr;
    decltype(&g_free) free = nullptr;
};

std::optional<SContentTypes> LoadContentTypes() {
    static CSystemLibrary library(kContentTypesLibrary);
    SContentTypes calls;
    if (!library.Find(calls.guess, "g_content_type_guess") || !library.Find(calls.isA, "g_content_type_is_a") ||
        !library.Find(calls.getGenericIcon, "g_content_type_get_generic_icon_name") ||
        !library.Find(calls.getFileName, "g_filename_from_uri") || !library.Find(calls.free, "g_free"))
        return std::nullopt;
    return calls;
}

/// [any] Null when the library cannot be loaded: then no file counts as a document, as where there is none.
const SContentTypes* GetContentTypes() {
    static const std::optional<SContentTypes> calls = LoadContentTypes();
    return calls ? &*calls : nullptr;
}

struct SFreeText {
    void operator()(char* text) const { GetContentTypes()->free(text); }
};
using CText = std::unique_ptr<char, SFreeText>;
#endif

/// The scheme of an address, lower case; empty for a path.
std::string GetScheme(const std::string& target) {
    const size_t colon = target.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(target[0])))
        return {};
    std::string scheme;
    for (size_t index = 0; index < colon; ++index) {
        const unsigned char letter = static_cast<unsigned char>(target[index]);
        if (!std::isalnum(letter) && letter != '+' && letter != '-' && letter != '.')
            return {};
        scheme += static_cast<char>(std::tolower(letter));
    }
    return scheme;
}

int HexDigitValue(char digit) {
    const unsigned char letter = static_cast<unsigned char>(digit);
    if (!std::isxdigit(letter))
        return -1;
    return std::isdigit(letter) ? letter - '0' : std::tolower(letter) - 'a' + 10;
}

/// A field's name as a mail program reads it: its escapes decoded, in lower case.
std::string DecodeFieldName(std::string_view name) {
    std::string decoded;
    for (size_t index = 0; index < name.size(); ++index) {
        int letter = static_cast<unsigned char>(name[index]);
        if (letter == '%' && index + 2 < name.size()) {
            const int high = HexDigitValue(name[index + 1]);
            const int low = HexDigitValue(name[index + 2]);
            if (high >= 0 && low >= 0) {
                letter = high * 16 + low;
                index += 2;
            }
        }
        decoded += static_cast<char>(std::tolower(letter));
    }
    return decoded;
}

bool IsAttachmentField(std::string_view field) {
    const std::string name = DecodeFieldName(field.substr(0, field.find('=')));
    return std::ranges::find(kAttachmentFields, name) != std::end(kAttachmentFields);
}

#if QUARX_HAS_CONTENT_TYPES
std::string SniffType(const std::string& path) {
    const SContentTypes* const types = GetContentTypes();
    if (!types)
        return {};
    char start[kSniffedBytes];
    ssize_t length = 0;
    if (const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); file >= 0) {
        length = read(file, start, sizeof start);
        close(file);
    }
    const CText type(types->guess(path.c_str(), reinterpret_cast<const guchar*>(start),
                                  length > 0 ? static_cast<gsize>(length) : 0, nullptr));
    return type ? type.get() : "";
}

/// Only called with a type that the database gave.
bool IsProgramType(const std::string& type) {
    const SContentTypes& types = *GetContentTypes();
    for (const char* program : kProgramTypes) {
        if (types.isA(type.c_str(), program))
            return true;
    }
    const CText generic(types.getGenericIcon(type.c_str()));
    for (const char* program : kProgramIcons) {
        if (generic && std::string(generic.get()) == program)
            return true;
    }
    return false;
}
#else
std::string SniffType(const std::string&) {
    return {};
}

bool IsProgramType(const std::string&) {
    return true;
}
#endif

SOpenTarget ClassifyPath(const std::string& path) {
    char resolved[PATH_MAX];
    struct stat status {};
    if (!realpath(path.c_str(), resolved) || stat(resolved, &status) != 0)
        return {};
    if (S_ISDIR(status.st_mode))
        return {SOpenTarget::EKind::kDocument, kFolderType, resolved};
    // Opening a device or a pipe to look at it could act on it.
    if (!S_ISREG(status.st_mode) || (status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)))
        return {SOpenTarget::EKind::kProgram, "", resolved};
    const std::string type = SniffType(resolved);
    if (type.empty() || IsProgramType(type))
        return {SOpenTarget::EKind::kProgram, type, resolved};
    return {SOpenTarget::EKind::kDocument, type, resolved};
}

} // namespace

std::string WithoutMailAttachments(const std::string& address) {
    const size_t query = address.find('?');
    if (GetScheme(address) != kMailScheme || query == std::string::npos)
        return address;
    std::string kept = address.substr(0, query);
    char separator = '?';
    const std::string_view fields = std::string_view(address).substr(query + 1);
    for (size_t start = 0; start <= fields.size();) {
        const size_t end = std::min(fields.find('&', start), fields.size());
        const std::string_view field = fields.substr(start, end - start);
        if (!IsAttachmentField(field)) {
            kept += separator;
            kept += field;
            separator = '&';
        }
        start = end + 1;
    }
    return kept;
}

SOpenTarget ClassifyOpenTarget(const std::string& target) {
    const std::string scheme = GetScheme(target);
    if (scheme.empty())
        return ClassifyPath(target);
    if (scheme != kFileScheme) {
        const bool opened = std::ranges::find(kOpenedSchemes, scheme) != std::end(kOpenedSchemes);
        return {opened ? SOpenTarget::EKind::kAddress : SOpenTarget::EKind::kForeignAddress, kSchemeHandler + scheme,
                WithoutMailAttachments(target)};
    }
#if QUARX_HAS_CONTENT_TYPES
    const SContentTypes* const types = GetContentTypes();
    const CText path(types ? types->getFileName(target.c_str(), nullptr, nullptr) : nullptr);
    return path ? ClassifyPath(path.get()) : SOpenTarget{};
#else
    return {};
#endif
}

bool IsTypeOf(const std::string& type, const std::string& registered) {
#if QUARX_HAS_CONTENT_TYPES
    const SContentTypes* const types = GetContentTypes();
    return type == registered || (types && types->isA(type.c_str(), registered.c_str()));
#else
    return type == registered;
#endif
}

} // namespace Quarx::Platform
