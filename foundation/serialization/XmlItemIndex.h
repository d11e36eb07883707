#pragma once

#include "foundation/core/TextTable.h"

#include <cstddef>
#include <cstdint>

namespace tinyxml2 {
class XMLElement;
}

namespace Quarx::Serialization {

/// The child elements of one element by the name of their item, so that a list of N items is read and written in
/// time linear in N. Of several children of one name it finds the first, as a search from the first child would.
/// It borrows the elements; whoever appends or deletes a child tells it, and nothing else may change the children.
class CXmlItemIndex {
public:
    /// With `named`, an item is named by the attribute "name" of its element, else by the element's own name.
    CXmlItemIndex(tinyxml2::XMLElement& parent, bool named);

    /// Null when no child has the name.
    tinyxml2::XMLElement* Find(const char* name) const;
    /// The element is the parent's last child now, and its name is set.
    void Appended(tinyxml2::XMLElement& element);
    /// The element is still the parent's child, and is about to be deleted.
    void Deleting(tinyxml2::XMLElement& element);

private:
    struct SItem {
        tinyxml2::XMLElement* first = nullptr;
        std::size_t count = 0; ///< children of the name
    };

    bool HasName(const tinyxml2::XMLElement& element, const char* name) const;
    /// Null for an unnamed element.
    const char* GetItemName(const tinyxml2::XMLElement& element) const;

    CoreUtilities::TTextTable<SItem> m_items;
    bool m_named;
};

/// [any] Children that look-ups of items by name have visited on this thread, the making and upkeep of indexes
/// included: the work of reading a list by its items' names, which grows linearly with the list.
std::uint64_t GetItemSearchSteps();
/// [any] Counts children visited for `GetItemSearchSteps`.
void CountItemSearchSteps(std::uint64_t steps);

} // namespace Quarx::Serialization
