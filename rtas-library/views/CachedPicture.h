#pragma once

#include "platform/port/GrafPort.h"
#include "rtas-library/LibraryTypes.h"

#include <memory>
#include <vector>

/// A picture resource ('PICT') of the plug-in, shared by the views that show it.
class CCachedPicture {
public:
    virtual ~CCachedPicture() = default;

    /// Into the current port; nothing without a picture.
    virtual void Draw(const Rect& rect);

    /// A missing resource leaves no picture and the id -1.
    void Load(int16_t id);
    const Quarx::Platform::Port::PixPatRef& GetPicture() const { return m_picture; }
    int16_t GetPictureID() const { return m_id; }
    int16_t AddUse() { return ++m_uses; }
    int16_t ReleaseUse() { return m_uses > 0 ? --m_uses : m_uses; }
    int16_t GetUseCount() const { return m_uses; }

private:
    Quarx::Platform::Port::PixPatRef m_picture;
    int16_t m_id = -1;
    int16_t m_uses = 0;
};

/// [main] The process's cache of pictures, by id.
class CCachedPictureManager {
public:
    virtual ~CCachedPictureManager() = default;

    /// With one more use; a new entry, without a picture, when no entry has the id.
    virtual CCachedPicture* Acquire(int16_t id);

    /// The last use deletes the entry; a picture that is not held is ignored.
    virtual void Release(CCachedPicture* picture);
    virtual int16_t GetCount() const { return static_cast<int16_t>(m_pictures.size()); }

private:
    std::vector<std::unique_ptr<CCachedPicture>> m_pictures;
};
