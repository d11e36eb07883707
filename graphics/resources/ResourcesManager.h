#pragma once

#include "graphics/resources/Cursor.h"
#include "graphics/resources/GraphicResourcesManager.h"

namespace Quarx::GUI {

/// [main] The images and cursors that all skins of the process share.
class CResourcesManager {
public:
    static CResourcesManager& GetInstance();

    virtual ~CResourcesManager() = default;

    Graphics::CGraphicResourcesManager& GetImages() { return m_images; }

    /// A new handle, owned by the caller, on the cursor made from the file of that name. Null when there is none.
    [[nodiscard]] ICursor* GetCursor(const char* name);

    /// Forgets every cursor, and every image or only those that nobody else holds.
    void Clear(bool all);

private:
    std::unordered_map<std::string, std::unique_ptr<ICursor>> m_cursors;
    Graphics::CGraphicResourcesManager m_images;
};

} // namespace Quarx::GUI
