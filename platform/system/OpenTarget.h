#pragma once

#include <string>

// What a document, a folder or an address that is to be opened is, by the system's own database of content types.
namespace Quarx::Platform {

struct SOpenTarget {
    enum class EKind {
        kDocument,       ///< a file or a folder that some application may show
        kAddress,        ///< a web or a mail address: its scheme is "http", "https" or "mailto"
        kForeignAddress, ///< of another scheme, whose handler may run what it holds (a macro, a command): never opened
        kProgram,        ///< a program, a script, a desktop entry, or a file with a run bit: it is never opened
        kMissing,        ///< a file that is not there
    };

    EKind kind = EKind::kMissing;
    /// A content type ("application/pdf", "inode/directory") or, for an address, "x-scheme-handler/" and its scheme.
    std::string type;
    /// What an application is handed: the resolved path of a file or a folder, or the address as it stands, but for
    /// the fields of a mail address that attach files (`WithoutMailAttachments`).
    std::string argument;
};

/// [any] A text with a scheme of letters, digits, "+", "-" and "." before a ":" is an address; "file:" ones and all
/// other texts are paths, resolved with their links. A file counts as a program when its kind is one that runs or
/// installs what it holds once opened: an executable, a library, a desktop entry, a script, a Java archive, what a
/// compatibility layer runs (a Windows installer, shortcut, Internet shortcut or batch file), a software package.
SOpenTarget ClassifyOpenTarget(const std::string& target);

/// [any] A mail address without the fields of its query that ask the mail program to attach a file ("attach",
/// "attachment", in any case, escaped or not), which would add a file of the user's to the draft unasked; the rest
/// stands as it is. Any other text is answered as it stands.
std::string WithoutMailAttachments(const std::string& address);

/// [any] Whether a target of the type may be handed to an application that registers `registered` for it: the same
/// type, or a kind of it.
bool IsTypeOf(const std::string& type, const std::string& registered);

} // namespace Quarx::Platform
