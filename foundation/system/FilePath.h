#pragma once

#include "foundation/core/CharString.h"

namespace Quarx::System {

/// A UTF-8 path with "/" as its separator. Its operations work on the text and never look at the file system.
class CFilePath : public Core::CCharString {
public:
    using CCharString::CCharString;
    CFilePath(const CCharString& text) : CCharString(text) {}

    bool IsAbsolute() const;

    /// Up to and including the last "/"; empty without one.
    CCharString GetDirectory() const;
    /// From the last "." of the whole path on, even when that lies in a folder's name; empty without one.
    CCharString GetExtension() const;
    /// The last component that is not empty.
    CCharString GetFileName() const;
    CCharString GetFileNameWithoutExtension() const;
    /// The last component of a name taken from a document, so that joined to a folder it names a file inside it.
    /// Empty where that would be "." or "..", and for a name of separators only.
    CCharString GetContainedFileName() const;

    /// Does nothing to a path without a ".".
    void InsertBeforeExtension(const char* text);

    /// Converts backslashes and reduces every run of "/" to one.
    void Normalize();
    void ConvertBackslashes();

    /// Adds a component, after a "/" where one is needed. `+=` adds plain text.
    void Append(const char* component);
    /// Leaves an empty path empty.
    void AddTrailingSeparator();
    void RemoveTrailingSeparators();

    /// Cuts the last component off, or appends ".." where no parent would be left: "/a" becomes "/a/..".
    void ToParentDirectory();

    /// Puts the normalized base before a relative path; false for a path that is absolute already.
    bool MakeAbsolute(const char* base);
    /// Normalizes the path and takes the base off its front, ignoring case; false when it does not lie under the base.
    bool MakeRelative(const char* base);
};

} // namespace Quarx::System
