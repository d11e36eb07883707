/*
 * Edits and splits paths purely as text, mostly by finding the last separator and cutting there.
 * Many cuts rely on npos + 1 being 0, so a search that finds nothing gives an empty prefix or the
 * whole text without a branch. ToParentDirectory and MakeRelative normalize first, since a doubled
 * slash would pass for an empty component.
 */
#include "foundation/system/FilePath.h"

#include <string>
#include <strings.h>

namespace Quarx::System {
namespace {

constexpr char kSeparator = '/';
constexpr size_t kNone = std::string_view::npos;

} // namespace

bool CFilePath::IsAbsolute() const {
    return View().starts_with(kSeparator);
}

Core::CCharString CFilePath::GetDirectory() const {
    return CCharString(View().substr(0, View().rfind(kSeparator) + 1));
}

Core::CCharString CFilePath::GetExtension() const {
    return GetStringFrom(ReverseFindChar('.'));
}

Core::CCharString CFilePath::GetFileName() const {
    // Trailing separators go first: "a/b//" is trimmed to "a/b" and gives "b", while "//" is
    // trimmed to nothing.
    const std::string_view trimmed = View().substr(0, View().find_last_not_of(kSeparator) + 1);
    return CCharString(trimmed.substr(trimmed.rfind(kSeparator) + 1));
}

Core::CCharString CFilePath::GetFileNameWithoutExtension() const {
    const CCharString name = GetFileName();
    return CCharString(name.View().substr(0, name.View().rfind('.')));
}

Core::CCharString CFilePath::GetContainedFileName() const {
    const CCharString name = GetFileName();
    return name == "." || name == ".." ? CCharString() : name;
}

void CFilePath::InsertBeforeExtension(const char* text) {
    Insert(text, ReverseFindChar('.'));
}

void CFilePath::Normalize() {
    ConvertBackslashes();
    // One pass can leave new pairs behind, so it repeats until none is replaced: "///" may become
    // "//" and then "/".
    while (Replace("//", "/") > 0) {
    }
}

void CFilePath::ConvertBackslashes() {
    Replace("\\", "/");
}

void CFilePath::Append(const char* component) {
    const CCharString copy = component; // It may point into this path.
    AddTrailingSeparator();
    *this += copy;
}

void CFilePath::AddTrailingSeparator() {
    if (!IsEmpty() && !View().ends_with(kSeparator))
        *this += "/";
}

void CFilePath::RemoveTrailingSeparators() {
    Truncate(static_cast<int>(View().find_last_not_of(kSeparator) + 1));
}

void CFilePath::ToParentDirectory() {
    Normalize();
    if (View() == "/")
        return;

    // The parent ends with a separator exactly when the path does.
    const bool trailing = View().ends_with(kSeparator);
    const std::string_view path = View().substr(0, GetLength() - trailing);
    const size_t separator = path.rfind(kSeparator);
    // A copy, because it is compared again after Truncate has changed the text under the view.
    const std::string component(path.substr(separator + 1));
    // "a/b" becomes "a" and "a/b/" becomes "a/". A lone "." is cut to nothing, and the repeated
    // call then makes it "..".
    const bool canCut = separator == kNone ? !trailing && component == "." : trailing || separator > 0;
    if (!canCut || component == "..") {
        Append("..");
        return;
    }
    Truncate(separator == kNone ? 0 : static_cast<int>(separator) + trailing);
    if (component == ".")
        ToParentDirectory();
}

bool CFilePath::MakeAbsolute(const char* base) {
    if (IsAbsolute())
        return false;
    CFilePath absolute = base;
    absolute.Normalize();
    absolute.Append(GetString());
    *this = absolute;
    return true;
}

bool CFilePath::MakeRelative(const char* base) {
    CFilePath prefix = base;
    // The closing slash lets only whole components match: base "/a/b" turns "/a/b/c" into "c" but
    // refuses "/a/bc", and "/a/b" itself.
    prefix += "/";
    prefix.Normalize();
    Normalize();
    if (strncasecmp(GetString(), prefix.GetString(), prefix.GetLength()) != 0)
        return false;
    Assign(GetStringFrom(prefix.GetLength()));
    return true;
}

} // namespace Quarx::System
