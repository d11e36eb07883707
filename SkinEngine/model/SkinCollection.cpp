/*
 * Keeps the items of a collection in step with its count by having a factory create and remove
 * them. `ChangeCount` stores the wanted number, and `UpdateItems` resizes until the factory agrees
 * and then notifies the listeners. Items are disconnected before they are removed, and a mark
 * remembers from which index on they are disconnected. The prototype has a life of its own, from
 * `PreCompile` to `RemovePrototype`. A FOREACH collection derives its count from its sources and
 * follows their events.
 */
#include "SkinEngine/model/SkinCollection.h"

#include "datamodel/Helpers.h"
#include "foundation/core/TextFunctions.h"

#include <algorithm>
#include <ranges>

namespace Quarx::AppEngine {

using Containers::INamedAttributes;
using Core::CCharString;

namespace {

constexpr const char* kPrototypeIndexText = "";

void DisconnectItem(ISkinCollectionItem* item) {
    if (item)
        item->Disconnect();
}

} // namespace

CSkinCollectionBase::~CSkinCollectionBase() {
    // The derived part is already gone here, so only the base's own work can be done. The items
    // must go while the factory still exists.
    CSkinCollectionBase::RemovePrototype();
    ChangeCount(0);
}

void CSkinCollectionBase::NameItem(INamedAttributes& attributes, const char* itemIdName, const char* collection,
                                   const char* index) {
    attributes.SetValue(itemIdName, CCharString(collection) + "[" + index + "]");
}

void CSkinCollectionBase::NameSourceItem(INamedAttributes& attributes, const char* itemIdName, const char* source,
                                         const char* index) {
    NameItem(attributes, CCharString(source) + "_" + itemIdName, source, index);
}

Containers::CNamedAttributes CSkinCollectionBase::MakeItemAttributes(const char* index) const {
    Containers::CNamedAttributes attributes;
    NameItem(attributes, m_itemIdName, m_name, index);
    AddItemAttributes(attributes, index);
    return attributes;
}

void CSkinCollectionBase::SetItemFactory(std::unique_ptr<ISkinCollectionItemFactory> factory) {
    m_itemFactory = std::move(factory);
    // Makes the items for a count that was set before there was a factory.
    UpdateItems();
}

void CSkinCollectionBase::ChangeCount(int count) {
    m_count = std::clamp(count, 0, SkinBounds::kMaxCollectionCount);
    UpdateItems();
}

void CSkinCollectionBase::UpdateItems() {
    if (!m_itemFactory || m_updating || GetNextItemCount() == m_itemFactory->GetCount())
        return;
    {
        const DataModel::CScopedFlag updating(m_updating);
        // An item may change the count while it is made. If the count goes from 0 to 3 and item 1
        // sets it to 5, this pass still makes three items, the next makes items 3 and 4, and the
        // changed event fires once.
        while (GetNextItemCount() != m_itemFactory->GetCount())
            ResizeItems(GetNextItemCount());
    }
    m_countChanged.Notify();
}

int CSkinCollectionBase::GetNextItemCount() const {
    // Disconnected items must go before new ones take their place. With a count of 5 and items
    // disconnected from 2 on, this gives 2 first; once that resize has cleared the mark, it gives
    // 5.
    return m_disconnected ? 0 : std::min(m_count, m_firstDisconnected.value_or(m_count));
}

void CSkinCollectionBase::ResizeItems(int count) {
    const int previous = m_itemFactory->GetCount();
    // Comes before any change, so that a FOREACH over this collection can disconnect its items
    // from `count` on while the items here still exist.
    m_countChanging.Notify(count);
    m_itemFactory->BeginUpdate(count - previous);

    for (int index = previous; index < count && !m_disconnected; ++index) {
        m_itemFactory->CreateItem(index, MakeItemAttributes(Core::IntToString(index)));
        // `Disconnect` may have run before the factory listed this item, and so have missed it.
        if (m_disconnected) // by something that the new item did
            DisconnectItem(m_itemFactory->GetItem(index));
    }

    // All surplus items are disconnected before the first is removed. When the collection grows,
    // this and the loop below do nothing.
    DisconnectItemsFrom(count);
    for (int index = count; index < previous; ++index)
        m_itemFactory->RemoveItem(index);
    // An empty mark compares as less than any number. A mark below `count` stays, so that the next
    // pass removes those items too.
    if (m_firstDisconnected >= count)
        m_firstDisconnected.reset();

    m_itemFactory->EndUpdate(count - previous);
}

void CSkinCollectionBase::DisconnectItemsFrom(int index) {
    if (!m_itemFactory || index >= m_itemFactory->GetCount())
        return;
    // The lowest index wins: 4 and then 2 gives 2, and so does 2 and then 4. It is set before the
    // calls below, so a count change that they cause already sees it.
    m_firstDisconnected = std::min(index, m_firstDisconnected.value_or(index));
    for (; index < m_itemFactory->GetCount(); ++index)
        DisconnectItem(m_itemFactory->GetItem(index));
}

void CSkinCollectionBase::Disconnect() {
    // Set first, so that nothing that happens during the disconnecting makes new items. The items
    // themselves are not removed here.
    m_disconnected = true;
    DisconnectPrototype();
    DisconnectItemsFrom(0);
}

bool CSkinCollectionBase::PreCompile() {
    // The flag is set before the work, so a call that comes back here through a source ends at
    // once. A repeated call answers true whatever the first one gave.
    if (std::exchange(m_hasPrototype, true))
        return true;
    // The sources make their prototypes first, so that these exist when the prototype here is
    // built.
    const bool compiled = PreCompileSources();
    if (m_itemFactory) {
        m_itemFactory->BeginUpdate(0);
        m_itemFactory->CreatePrototypeItem(MakeItemAttributes(kPrototypeIndexText));
        m_itemFactory->EndUpdate(0);
    }
    return compiled;
}

void CSkinCollectionBase::DisconnectPrototype() {
    if (m_itemFactory)
        DisconnectItem(m_itemFactory->GetPrototypeItem());
}

void CSkinCollectionBase::RemovePrototype() {
    if (!std::exchange(m_hasPrototype, false) || !m_itemFactory)
        return;
    m_itemFactory->BeginUpdate(0);
    CSkinCollectionBase::DisconnectPrototype();
    m_itemFactory->RemovePrototypeItem();
    m_itemFactory->EndUpdate(0);
}

void CForEachSkinCollection::AddSource(const char* id, DataModel::IConstCollection& source) {
    // Only listens; no item is made until `FollowSources`. When a source shrinks from 3 to 2, its
    // changing event disconnects item 2 here, and its changed event then removes it.
    m_sources.push_back({id,
                         &source,
                         {source.GetCountChangingEvent(), [this](int count) { DisconnectItemsFrom(count); }},
                         {source.GetCountChangedEvent(), [this] { FollowSources(); }}});
}

void CForEachSkinCollection::FollowSources() {
    ChangeCount(ComputeCount());
}

void CForEachSkinCollection::RemoveSource(const DataModel::IConstCollection& source) {
    // Erasing the entry also ends its listeners. With sources of 2 and 5 items, removing the first
    // leaves 2 items here, not 5; removing the last source leaves none.
    std::erase_if(m_sources, [&source](const SSource& entry) { return entry.collection == &source; });
    // No new items now: they would be built against a skin that is being taken apart.
    ChangeCount(std::min(GetCount(), ComputeCount()));
}

int CForEachSkinCollection::ComputeCount() const {
    const auto countOf = [](const SSource& source) { return source.collection->GetCount(); };
    // The minimum of an empty range is undefined, hence the test.
    return m_sources.empty() ? 0 : std::ranges::min(m_sources | std::views::transform(countOf));
}

void CForEachSkinCollection::AddItemAttributes(INamedAttributes& attributes, const char* index) const {
    for (const SSource& source : m_sources)
        NameSourceItem(attributes, GetItemIdName(), source.id, index);
}

bool CForEachSkinCollection::PreCompileSources() {
    bool compiled = true;
    for (const SSource& source : m_sources)
        compiled &= source.collection->PreCompile();
    return compiled;
}

void CForEachSkinCollection::RemovePrototype() {
    if (!HasPrototype())
        return;
    // Undoes `PreCompile` in reverse: the prototype here goes before those of the sources.
    CSkinCollectionBase::RemovePrototype();
    // A source that stems from an earlier build is on nobody's list.
    for (const SSource& source : m_sources) {
        if (auto* prototyped = dynamic_cast<IPrototypedCollection*>(source.collection))
            prototyped->RemovePrototype();
    }
}

void CForEachSkinCollection::Disconnect() {
    // Dropping the sources first ends their listeners, so that none of their events arrives while
    // the items are being disconnected.
    m_sources.clear();
    CSkinCollectionBase::Disconnect();
}

} // namespace Quarx::AppEngine
