/*
 * Keeps one table entry per item name, holding the first child of that name and how many there
 * are, so `Find` needs one look-up and no walk over siblings. The constructor passes the children
 * already there through `Appended` in document order, and later changes arrive one by one through
 * `Appended` and `Deleting`. The visits to children are added to a counter that each thread has
 * for itself.
 */
#include "foundation/serialization/XmlItemIndex.h"

#include <tinyxml2.h>

#include <cstring>

namespace Quarx::Serialization {
namespace {

constexpr const char* kNameAttribute = "name";

thread_local std::uint64_t searchSteps = 0;

} // namespace

CXmlItemIndex::CXmlItemIndex(tinyxml2::XMLElement& parent, bool named) : m_named(named) {
    for (tinyxml2::XMLElement* child = parent.FirstChildElement(); child; child = child->NextSiblingElement()) {
        CountItemSearchSteps(1);
        Appended(*child);
    }
}

tinyxml2::XMLElement* CXmlItemIndex::Find(const char* name) const {
    CountItemSearchSteps(1);
    const SItem* item = m_items.Find(name);
    return item ? item->first : nullptr;
}

void CXmlItemIndex::Appended(tinyxml2::XMLElement& element) {
    const char* name = GetItemName(element);
    if (!name)
        return;
    // An entry already there keeps its element, so the earliest child stays first and only the
    // count grows.
    SItem& item = m_items.TryEmplace(name, SItem{&element, 0}).first.second;
    ++item.count;
}

void CXmlItemIndex::Deleting(tinyxml2::XMLElement& element) {
    const char* name = GetItemName(element);
    SItem* item = name ? m_items.Find(name) : nullptr;
    if (!item)
        return;
    if (--item->count == 0) {
        m_items.Extract(name);
        return;
    }
    if (item->first != &element)
        return;
    // No child before the first has the name, so the search starts behind it. With children a, b,
    // a, deleting the first "a" lowers the count to 1 and moves `first` to the third child.
    tinyxml2::XMLElement* next = element.NextSiblingElement();
    while (next && !HasName(*next, name)) {
        CountItemSearchSteps(1);
        next = next->NextSiblingElement();
    }
    item->first = next;
}

bool CXmlItemIndex::HasName(const tinyxml2::XMLElement& element, const char* name) const {
    const char* itemName = GetItemName(element);
    return itemName && std::strcmp(itemName, name) == 0;
}

const char* CXmlItemIndex::GetItemName(const tinyxml2::XMLElement& element) const {
    return m_named ? element.Attribute(kNameAttribute) : element.Name();
}

std::uint64_t GetItemSearchSteps() {
    return searchSteps;
}

void CountItemSearchSteps(std::uint64_t steps) {
    searchSteps += steps;
}

} // namespace Quarx::Serialization
