/*
 * Hands out clones of cursors cached by name and keeps them beside the image cache, in one
 * instance created on first use.
 */
#include "graphics/resources/ResourcesManager.h"

namespace Quarx::GUI {

CResourcesManager& CResourcesManager::GetInstance() {
    static CResourcesManager instance;
    return instance;
}

ICursor* CResourcesManager::GetCursor(const char* name) {
    if (!name || !*name)
        return nullptr;
    if (const auto found = m_cursors.find(name); found != m_cursors.end())
        return found->second->Clone();
    ICursor* cursor = CCursor::CreateCustomCursor(name);
    // A failure is not stored, so the next request tries again.
    if (cursor)
        m_cursors[name].reset(cursor->Clone());
    return cursor;
}

void CResourcesManager::Clear(bool all) {
    m_images.Purge(all);
    m_cursors.clear();
}

} // namespace Quarx::GUI
