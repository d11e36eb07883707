#pragma once

#include "SkinEngine/model/CollectionItemFactory.h"
#include "SkinEngine/model/PrototypedCollection.h"
#include "SkinEngine/parser/SkinBounds.h"
#include "foundation/core/Connection.h"

#include <optional>

namespace Quarx::AppEngine {

/// [owner] Keeps as many items as its count. Item 2 of the collection `c` is built with the attribute item_id="c[2]",
/// and the prototype with "c[]". Its owner is its model's.
class CSkinCollectionBase : public IPrototypedCollection {
public:
    static constexpr const char* kDefaultItemIdName = "item_id";

    ~CSkinCollectionBase() override;

    /// Sets the attribute that names the item, or that of a FOREACH's source. `index` goes between the brackets.
    static void NameItem(Containers::INamedAttributes& attributes, const char* itemIdName, const char* collection,
                         const char* index);
    static void NameSourceItem(Containers::INamedAttributes& attributes, const char* itemIdName, const char* source,
                               const char* index);

    void SetItemIdName(const char* name) { m_itemIdName = name; }
    const char* GetItemIdName() const { return m_itemIdName; }

    /// Once only. Until then there are no items, whatever the count.
    void SetItemFactory(std::unique_ptr<ISkinCollectionItemFactory> factory);

    int GetCount() const override { return m_count; }
    Core::TIArgEventProvider<int>& GetCountChangingEvent() const override { return m_countChanging; }
    Core::IEventProvider& GetCountChangedEvent() const override { return m_countChanged; }

    bool PreCompile() override;
    void DisconnectPrototype() override;
    void RemovePrototype() override;

    /// Disconnects every item, and makes no more.
    void Disconnect() override;

protected:
    explicit CSkinCollectionBase(const char* name) : m_name(name) {}

    /// A negative count is 0, and one above `SkinBounds::kMaxCollectionCount` is that. When an item that is being made
    /// or removed sets it, it is applied after that change.
    void ChangeCount(int count);

    /// Those items are removed by the next `ChangeCount`, and made anew if the count still includes them.
    void DisconnectItemsFrom(int index);

    bool HasPrototype() const { return m_hasPrototype; }

private:
    virtual void AddItemAttributes(Containers::INamedAttributes& /*attributes*/, const char* /*index*/) const {}
    virtual bool PreCompileSources() { return true; }

    Containers::CNamedAttributes MakeItemAttributes(const char* index) const;
    void UpdateItems();
    int GetNextItemCount() const;
    void ResizeItems(int count);

    Core::CCharString m_name;
    Core::CCharString m_itemIdName = kDefaultItemIdName;
    int m_count = 0;
    std::optional<int> m_firstDisconnected;
    bool m_hasPrototype = false;
    bool m_updating = false;
    bool m_disconnected = false;
    mutable Core::TArgEventProvider<int> m_countChanging;
    mutable Core::CEventProvider m_countChanged;
    std::unique_ptr<ISkinCollectionItemFactory> m_itemFactory;
};

/// The collection of COLLECTION, whose count is set from outside.
class CSkinCollection final : public CSkinCollectionBase, public virtual DataModel::ICollection {
public:
    explicit CSkinCollection(const char* name) : CSkinCollectionBase(name) {}

    void SetCount(int count) override { ChangeCount(count); }
};

/// The collection of FOREACH, which has an item for every index that all its sources have. Item 2 over the source `a`
/// also gets the attribute a_item_id="a[2]".
class CForEachSkinCollection final : public CSkinCollectionBase {
public:
    explicit CForEachSkinCollection(const char* name) : CSkinCollectionBase(name) {}

    /// The source is borrowed until it is removed, or until `Disconnect`.
    void AddSource(const char* id, DataModel::IConstCollection& source);
    void RemoveSource(const DataModel::IConstCollection& source);

    /// Takes the smallest count of the sources. Due once all are added, so that no item is made without one of them.
    void FollowSources();

    void RemovePrototype() override;
    void Disconnect() override;

private:
    struct SSource {
        Core::CCharString id;
        DataModel::IConstCollection* collection;
        Core::CConnection changingListener;
        Core::CConnection changedListener;
    };

    void AddItemAttributes(Containers::INamedAttributes& attributes, const char* index) const override;
    bool PreCompileSources() override;
    int ComputeCount() const;

    std::vector<SSource> m_sources;
};

} // namespace Quarx::AppEngine
