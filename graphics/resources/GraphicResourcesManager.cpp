/*
 * Caches images, masked combinations and derived bitmaps in two maps keyed by path. GetImage,
 * GetMaskBitmap and GetAlphaMask go through LoadEntry, which reads a file on its first request and
 * stores the outcome, even a failure. The maps hold one handle of their own and callers get
 * another from Share, so a share count of 1 tells Purge that nobody outside holds the item. The
 * static loaders bypass the maps.
 */
#include "graphics/resources/GraphicResourcesManager.h"

#include "graphics/images/ImageLoading.h"
#include "graphics/images/ImageMasks.h"

namespace Quarx::Graphics {

namespace {

constexpr const char* kMaskedKeySeparator = "<+>";
constexpr const char* kAlphaKeySuffix = ":alpha";

bool IsEmpty(const char* path) {
    return !path || !*path;
}

/// Takes over both handles. Without a mask the result is the image itself and the flag is left alone.
ISharedImage* ApplyMask(ISharedImage* image, ISharedImage* mask, bool* hasAlpha) {
    if (!mask)
        return image;
    // The result is a separate image, so both inputs are deleted on return. A mask must come with
    // an image, which both callers ensure by loading the mask only after the image succeeded.
    const std::unique_ptr<ISharedImage> ownedImage(image);
    const std::unique_ptr<ISharedImage> ownedMask(mask);
    SetOptionalFlag(hasAlpha, true);
    return CreateMaskedImage(*image, *mask);
}

} // namespace

const CGraphicResourcesManager::CImageEntry& CGraphicResourcesManager::LoadEntry(const char* path) {
    // The entry exists before the load, so a failed file leaves a null image behind and is not
    // read again. References into an unordered_map survive later insertions, so the result stays
    // usable until the entry is erased.
    const auto [position, isNew] = m_images.try_emplace(path);
    CImageEntry& entry = position->second;
    if (isNew)
        entry.image.reset(LoadSharedImage(path, &entry.hasAlpha));
    return entry;
}

ISharedImage* CGraphicResourcesManager::GetImage(const char* path, bool* hasAlpha) {
    SetOptionalFlag(hasAlpha, false);
    if (IsEmpty(path))
        return nullptr;
    const CImageEntry& entry = LoadEntry(path);
    SetOptionalFlag(hasAlpha, entry.hasAlpha);
    return entry.image ? entry.image->Share() : nullptr;
}

ISharedImage* CGraphicResourcesManager::GetMaskedImage(const char* path, const char* maskPath, bool* hasAlpha) {
    if (IsEmpty(path) || IsEmpty(maskPath))
        return GetImage(path, hasAlpha);
    // For a.png and m.png the key is a.png<+>m.png, in the same map as the plain paths.
    const std::string key = std::string(path) + kMaskedKeySeparator + maskPath;
    if (const auto found = m_images.find(key); found != m_images.end()) {
        const CImageEntry& entry = found->second;
        if (!entry.image)
            return nullptr;
        SetOptionalFlag(hasAlpha, entry.hasAlpha);
        return entry.image->Share();
    }

    bool maskMissing = false;
    ISharedImage* image = LoadMaskedImage(path, maskPath, &maskMissing, hasAlpha);
    // With the mask missing, the result is just the plain image, already stored under its own
    // path, so no combination is recorded. A failed image is recorded as null.
    if (!maskMissing)
        m_images[key] = {std::unique_ptr<ISharedImage>(image ? image->Share() : nullptr), image != nullptr};
    return image;
}

ISharedBitmap* CGraphicResourcesManager::ShareCachedBitmap(const std::string& key) const {
    const auto found = m_bitmaps.find(key);
    return found != m_bitmaps.end() ? found->second->Share() : nullptr;
}

ISharedBitmap* CGraphicResourcesManager::CacheBitmap(const std::string& key, ISharedBitmap* bitmap) {
    m_bitmaps[key].reset(bitmap->Share());
    return bitmap;
}

ISharedBitmap* CGraphicResourcesManager::GetMaskBitmap(const char* path) {
    if (IsEmpty(path))
        return nullptr;
    if (ISharedBitmap* cached = ShareCachedBitmap(path))
        return cached;
    const ISharedImage* image = LoadEntry(path).image.get();
    if (!image)
        return nullptr;
    auto* bitmap = new CDIBBitmap(image->GetSize(), 8);
    DrawImageToBitmap(*image, *bitmap, {});
    return CacheBitmap(path, bitmap);
}

ISharedBitmap* CGraphicResourcesManager::GetAlphaMask(const char* path) {
    if (IsEmpty(path))
        return nullptr;
    // GetMaskBitmap uses the bare path as its key in the same map, so the suffix keeps the two
    // bitmaps of one file apart.
    const std::string key = std::string(path) + kAlphaKeySuffix;
    if (ISharedBitmap* cached = ShareCachedBitmap(key))
        return cached;
    const CImageEntry& entry = LoadEntry(path);
    return entry.image && entry.hasAlpha ? CacheBitmap(key, CreateAlphaMask(*entry.image)) : nullptr;
}

ISharedImage* CGraphicResourcesManager::LoadMaskedImage(const char* path, const char* maskPath, bool* maskMissing,
                                                        bool* hasAlpha) {
    ISharedImage* image = GetImage(path, hasAlpha);
    ISharedImage* mask = image ? GetImage(maskPath, nullptr) : nullptr;
    // A failed image does not count as a missing mask, which makes GetMaskedImage remember that
    // failure.
    SetOptionalFlag(maskMissing, image && !mask);
    return ApplyMask(image, mask, hasAlpha);
}

void CGraphicResourcesManager::Purge(bool all) {
    std::erase_if(m_bitmaps, [all](const auto& item) { return all || item.second->GetShareCount() == 1; });
    std::erase_if(m_images, [all](const auto& item) {
        const ISharedImage* image = item.second.image.get();
        // Failed entries have no image to count, so they survive a partial purge.
        return all || (image && image->GetShareCount() == 1);
    });
}

ISharedImage* CGraphicResourcesManager::LoadSharedImage(const char* path, bool* hasAlpha) {
    Platform::CNativeImage* image = LoadImageFile(path, hasAlpha);
    return image ? new CSharedImage(image) : nullptr;
}

ISharedImage* CGraphicResourcesManager::LoadMaskedImageFile(const char* path, const char* maskPath, bool* hasAlpha) {
    SetOptionalFlag(hasAlpha, false);
    ISharedImage* image = LoadSharedImage(path, hasAlpha);
    return ApplyMask(image, image ? LoadSharedImage(maskPath, nullptr) : nullptr, hasAlpha);
}

} // namespace Quarx::Graphics
