#pragma once

#include "graphics/bitmaps/Bitmap.h"
#include "graphics/images/Image.h"

#include <string>
#include <unordered_map>

namespace Quarx::Graphics {

/// [main] Loads each image file once and hands out handles on it and on what is derived from it.
///
/// Every result is a new handle that the caller deletes, or null when the file cannot be loaded. Paths are compared
/// exactly as given. The flags may be null.
class CGraphicResourcesManager {
public:
    virtual ~CGraphicResourcesManager() = default;

    /// A failure is remembered until `Purge(true)`.
    [[nodiscard]] ISharedImage* GetImage(const char* path, bool* hasAlpha);

    /// The image with the mask file's grey level as its alpha; the plain image when there is no such file.
    [[nodiscard]] ISharedImage* GetMaskedImage(const char* path, const char* maskPath, bool* hasAlpha);

    /// The file in grey over black, for hit tests.
    [[nodiscard]] ISharedBitmap* GetMaskBitmap(const char* path);

    /// The file's alpha in grey, for hit tests. Null for an opaque image.
    [[nodiscard]] ISharedBitmap* GetAlphaMask(const char* path);

    /// Like `GetMaskedImage`, but only the two files are cached and not their combination.
    [[nodiscard]] ISharedImage* LoadMaskedImage(const char* path, const char* maskPath, bool* maskMissing,
                                                bool* hasAlpha);

    /// Forgets everything, or only what nobody else holds. Handles that were given out stay valid.
    void Purge(bool all);

    /// These two use no cache.
    [[nodiscard]] static ISharedImage* LoadSharedImage(const char* path, bool* hasAlpha);
    [[nodiscard]] static ISharedImage* LoadMaskedImageFile(const char* path, const char* maskPath, bool* hasAlpha);

private:
    struct CImageEntry {
        /// Null for a file that failed to load.
        std::unique_ptr<ISharedImage> image;
        bool hasAlpha = false;
    };

    const CImageEntry& LoadEntry(const char* path);
    ISharedBitmap* ShareCachedBitmap(const std::string& key) const;
    ISharedBitmap* CacheBitmap(const std::string& key, ISharedBitmap* bitmap);

    std::unordered_map<std::string, std::unique_ptr<ISharedBitmap>> m_bitmaps;
    std::unordered_map<std::string, CImageEntry> m_images;
};

} // namespace Quarx::Graphics
