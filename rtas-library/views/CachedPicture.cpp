/*
 * Lets views share picture resources by counting uses, so that an entry lasts from its first
 * Acquire to its last Release.
 */
#include "rtas-library/views/CachedPicture.h"

#include "rtas-library/ResourceFile.h"

#include <algorithm>

void CCachedPicture::Draw(const Rect& rect) {
    if (m_picture && Quarx::Platform::Port::CGrafPort::GetCurrent())
        Quarx::Platform::Port::CGrafPort::GetCurrent()->DrawPicture(*m_picture, rect);
}

void CCachedPicture::Load(int16_t id) {
    m_picture = nullptr;
    {
        const CResourceScope resources;
        m_picture = Quarx::Platform::Port::GetPicture(id);
    }
    m_id = m_picture ? id : -1;
}

CCachedPicture* CCachedPictureManager::Acquire(int16_t id) {
    const auto found = std::ranges::find(m_pictures, id, [](const auto& picture) { return picture->GetPictureID(); });
    // A new entry has the id -1 until Load succeeds, so the caller loads it before a further
    // Acquire can find it by its id.
    CCachedPicture* picture =
        found != m_pictures.end() ? found->get() : m_pictures.emplace_back(new CCachedPicture).get();
    picture->AddUse();
    return picture;
}

void CCachedPictureManager::Release(CCachedPicture* picture) {
    const auto found = std::ranges::find(m_pictures, picture, &std::unique_ptr<CCachedPicture>::get);
    // The search compares addresses only, so a pointer that is not held is never dereferenced.
    if (found != m_pictures.end() && picture->ReleaseUse() == 0)
        m_pictures.erase(found);
}
