#pragma once

#include "SkinEngine/model/CollectionItemFactory.h"
#include "SkinEngine/ui/SkinUIElementsHandler.h"

namespace Quarx::AppEngine {

class CGUISkinData;

/// [main] Makes the items of a collection in the user-interface section. Each is a piece of user interface with its own
/// skin data, whose widgets continue the layout where the previous item ended and whose objects are entered in the
/// model of the whole skin.
class CSkinUICollectionItemFactory final : public CBaseCollectionItemFactory {
public:
    /// The skin data and the resources are borrowed. `start` is where the first item begins.
    CSkinUICollectionItemFactory(CGUISkinData& parent, std::unique_ptr<IParsedTemplate> content, CSkinParser& parser,
                                 GUI::CResourcesManager& resources, const CSkinUIElementsHandler::CHandlerState& start);

    /// Until the skin that holds the collection is built, its items queue the commands that open their widgets there;
    /// afterwards (null) each item opens its own. Borrowed.
    void SetOpenList(ISkinWidgetOpenList* openList) { m_openList = openList; }

    /// The layout waits until the change is over.
    void BeginUpdate(int change) override;
    void EndUpdate(int change) override;
    /// Also takes the item's queued widgets, and those of the items nested in it, off the open list.
    void RemoveItem(int index) override;

private:
    std::unique_ptr<ISkinCollectionItem> MakeItem(int index, const Attributes& attributes) override;

    CGUISkinData& m_parent;
    GUI::CResourcesManager& m_resources;
    /// Where each item begins; one more than there are places.
    std::vector<CSkinUIElementsHandler::CHandlerState> m_states;
    ISkinWidgetOpenList* m_openList = nullptr;
    bool m_savedLayout = false;
};

} // namespace Quarx::AppEngine
