/*
 * Builds attribute names from parts, looks them up and turns their values into paths, with a
 * fallback from a specific state to a more general one. Every lookup ends in `Resolve`, which can
 * also put a suffix into the file name. The `Find` methods probe the disk through `IsExistingFile`
 * and its cache, while the `Get` methods only compute a path.
 */
#include "SkinEngine/parser/SkinFiles.h"

#include "foundation/serialization/AttributeValues.h"
#include "foundation/system/Files.h"

namespace Quarx::AppEngine {

using Core::CCharString;

CCharString JoinTexts(const TextParts& parts, int first, int last) {
    const int count = static_cast<int>(parts.size());
    // `end` is exclusive: of three parts, a `last` of 1 gives 2, and -1 gives 3.
    const int end = last < 0 || last >= count ? count : last + 1;
    CCharString joined;
    for (int index = std::max(first, 0); index < end; ++index)
        joined += parts[index];
    return joined;
}

CCharString ConcatenateTexts(const char* first, const char* second) {
    return CCharString(first) + second;
}

bool CSkinFiles::IsExistingFile(const char* path) {
    if (!path || !*path)
        return false;
    // Missing files are remembered too, so a file created later is not seen until the cache is
    // cleared.
    if (const auto known = m_existingFiles.find(path); known != m_existingFiles.end())
        return known->second;
    return m_existingFiles[path] = System::FileExists(path);
}

auto CSkinFiles::Resolve(const Attributes& attributes, const char* name, const char* fileSuffix) const -> Path {
    Path path = Containers::GetPathAttribute(attributes, name, m_rootDirectory);
    // A dot counts only after the last slash, so "a.b/knob" has no extension and stays as it is.
    if (path && path->ReverseFindChar('.') > path->ReverseFindChar('/'))
        path->Insert(fileSuffix, path->ReverseFindChar('.'));
    return path;
}

auto CSkinFiles::GetSkinFileAttribute(const Attributes& attributes, const char* name, const char* nameSuffix,
                                      const char* fileSuffix) const -> Path {
    const Path path = Resolve(attributes, ConcatenateTexts(name, nameSuffix), nullptr);
    return path || !fileSuffix ? path : Resolve(attributes, name, fileSuffix);
}

auto CSkinFiles::GetJoinedFileAttribute(const Attributes& attributes, const TextParts& parts) const -> Path {
    return Resolve(attributes, JoinTexts(parts), nullptr);
}

auto CSkinFiles::FindStateFileAttribute(const Attributes& attributes, const TextParts& parts) -> Path {
    // For image, _hover, _pushed this tries "image_hover_pushed", then "image_hover" with _pushed
    // in the file name, then "image" with _hover_pushed.
    for (int count = static_cast<int>(parts.size()); count > 0; --count) {
        Path path = Resolve(attributes, JoinTexts(parts, 0, count - 1), JoinTexts(parts, count));
        if (path && IsExistingFile(*path))
            return path;
    }
    return std::nullopt;
}

auto CSkinFiles::FindStateFile(const Attributes& attributes, const TextParts& parts) -> Path {
    Path path = GetJoinedFileAttribute(attributes, parts);
    for (TextParts state = parts; !path && !state.empty(); state.pop_back())
        path = FindStateFileAttribute(attributes, state);
    return path;
}

auto CSkinFiles::FindStateFileWithSuffix(const Attributes& attributes, const TextParts& parts,
                                         const TextParts& suffixParts) -> Path {
    Path path = Resolve(attributes, JoinTexts(parts) + JoinTexts(suffixParts), nullptr);
    for (TextParts state = parts; !path && !state.empty(); state.pop_back()) {
        // At least the last suffix part stays. For image, _hover with _a, _b the candidates are
        // image_hover_a_b, image_hover_b, image_a_b and image_b.
        for (auto suffix = suffixParts.begin(); !path && suffix != suffixParts.end(); ++suffix) {
            TextParts candidate = state;
            candidate.insert(candidate.end(), suffix, suffixParts.end());
            path = FindStateFileAttribute(attributes, candidate);
        }
    }
    return path;
}

} // namespace Quarx::AppEngine
