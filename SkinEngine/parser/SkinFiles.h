#pragma once

#include "foundation/core/NamedAttributes.h"

#include <optional>
#include <vector>

namespace Quarx::AppEngine {

/// Texts that are joined without a separator, such as "image", "_hover", "_pushed". Null entries are skipped.
using TextParts = std::vector<const char*>;

/// The parts from `first` to `last` inclusive; a `last` of -1, or beyond the list, means its end.
Core::CCharString JoinTexts(const TextParts& parts, int first = 0, int last = -1);

/// Either text may be null.
Core::CCharString ConcatenateTexts(const char* first, const char* second);

/// Turns the attributes of a skin's elements into paths. A relative value lies under the root file's directory.
class CSkinFiles {
public:
    using Attributes = Containers::IConstNamedAttributes;
    using Path = std::optional<Core::CCharString>;

    /// Ends with "/"; empty outside a parse and for a text in memory.
    const char* GetRootDirectory() const { return m_rootDirectory; }

    /// The answer is remembered until `ClearFileCache`, because every widget probes for many files.
    bool IsExistingFile(const char* path);
    void ClearFileCache() { m_existingFiles.clear(); }

    /// The attribute name + nameSuffix; else, given a file suffix, the attribute name with that suffix before its
    /// extension. The file need not exist.
    Path GetSkinFileAttribute(const Attributes& attributes, const char* name, const char* nameSuffix = nullptr,
                              const char* fileSuffix = nullptr) const;

    /// The attribute that all the parts name. The file need not exist.
    Path GetJoinedFileAttribute(const Attributes& attributes, const TextParts& parts) const;

    /// The first file that exists among those of ever shorter attributes, each with the remaining parts before its
    /// extension: for image, _hover the file of "image_hover", then that of "image" as knob_hover.png.
    Path FindStateFileAttribute(const Attributes& attributes, const TextParts& parts);

    /// The state's own attribute, whether or not its file exists; else `FindStateFileAttribute` for ever fewer parts.
    Path FindStateFile(const Attributes& attributes, const TextParts& parts);

    /// The same for a companion such as a mask. For each state, ever more leading parts of the suffix are dropped.
    Path FindStateFileWithSuffix(const Attributes& attributes, const TextParts& parts, const TextParts& suffixParts);

protected:
    void SetRootDirectory(const char* directory) { m_rootDirectory = directory; }

private:
    Path Resolve(const Attributes& attributes, const char* name, const char* fileSuffix) const;

    Core::CCharString m_rootDirectory;
    CoreUtilities::TTextMap<bool> m_existingFiles;
};

} // namespace Quarx::AppEngine
