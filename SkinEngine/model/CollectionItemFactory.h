#pragma once

#include "SkinEngine/parser/ParsedTemplate.h"
#include "foundation/core/Command.h"
#include "foundation/core/Interfaces.h"
#include "foundation/core/Vector.h"
#include "foundation/serialization/MemDataObject.h"

namespace Quarx::CoreUtilities {
class CMemMessageLog;
}

namespace Quarx::System {
class IThreadInvoker;
}

namespace Quarx::AppEngine {

class CSkinBudget;
class CSkinParser;

/// One repetition of a collection's content. `Disconnect`, which may run more than once, takes it out of the skin for
/// good; what is left is only memory that a running event may still touch.
class ISkinCollectionItem : public virtual Core::IDisconnect {
public:
    /// True while an event of the item is known to be running, such as a click that has opened a modal dialog.
    virtual bool IsInUse() const { return false; }
};

/// Makes, keeps and removes the items of one collection. Its count is the number of item places.
class ISkinCollectionItemFactory : public virtual Containers::IConstCount {
public:
    using Attributes = Containers::IConstNamedAttributes;

    /// They enclose every change of the items; that of the prototype is a change of 0. The first adds empty places
    /// for a positive change, and the second drops the last ones for a negative change.
    virtual void BeginUpdate(int change) = 0;
    virtual void EndUpdate(int change) = 0;

    virtual void CreateItem(int index, const Attributes& attributes) = 0;
    /// Empties the place. The item is disconnected already.
    virtual void RemoveItem(int index) = 0;
    /// Null for an empty place.
    virtual ISkinCollectionItem* GetItem(int index) const = 0;

    /// The prototype has a place of its own, which is not counted.
    virtual void CreatePrototypeItem(const Attributes& attributes) = 0;
    virtual void RemovePrototypeItem() = 0;
    virtual ISkinCollectionItem* GetPrototypeItem() const = 0;
};

/// The places and the recorded content of an item factory; a derived class builds the items.
///
/// A removed item may be the very one whose button lowered the count, so it is freed only when the invoker next runs,
/// or with the factory.
///
/// The items of all collections of a skin, nested ones too, share the skin's budget of elements: past it, places stay
/// empty until removed items make room.
class CBaseCollectionItemFactory : public ISkinCollectionItemFactory {
public:
    static constexpr int kPrototypeIndex = -1;

    ~CBaseCollectionItemFactory() override;

    int GetCount() const override { return static_cast<int>(m_items.size()); }
    void BeginUpdate(int change) override;
    void EndUpdate(int change) override;

    void CreateItem(int index, const Attributes& attributes) override;
    void RemoveItem(int index) override;
    ISkinCollectionItem* GetItem(int index) const override { return m_items[index].get(); }

    void CreatePrototypeItem(const Attributes& attributes) override;
    void RemovePrototypeItem() override;
    ISkinCollectionItem* GetPrototypeItem() const override { return m_prototype.get(); }

protected:
    /// `parser` has just recorded the content, and is not kept. The invoker is borrowed and may be null.
    CBaseCollectionItemFactory(std::unique_ptr<IParsedTemplate> content, CSkinParser& parser,
                               System::IThreadInvoker* invoker);

    /// The index is that of a place, or `kPrototypeIndex`.
    virtual std::unique_ptr<ISkinCollectionItem> MakeItem(int index, const Attributes& attributes) = 0;

    /// Runs the content through a fresh parser that has its handlers, and lets it find files as the first one did.
    /// The elements it starts are counted against the skin's budget.
    void Replay(CSkinParser& parser, const Attributes& attributes);

    /// Shows an item's log to the user if it holds an error.
    static void ReportErrors(CoreUtilities::CMemMessageLog& log);

private:
    void FreeRemovedItems();
    /// Makes the item and spends its elements; the item itself counts as one.
    std::unique_ptr<ISkinCollectionItem> MakeCountedItem(int index, const Attributes& attributes, int& cost);
    void ReportFullBudget() const;

    std::unique_ptr<IParsedTemplate> m_content;
    Serialization::CMemDataObject m_parserState;
    System::IThreadInvoker* m_invoker;
    std::shared_ptr<CSkinBudget> m_budget;
    std::vector<std::unique_ptr<ISkinCollectionItem>> m_items;
    std::vector<int> m_costs; ///< the elements of each item
    std::unique_ptr<ISkinCollectionItem> m_prototype;
    int m_prototypeCost = 0;
    int m_replayedElements = 0; ///< by the last replay
    std::vector<std::unique_ptr<ISkinCollectionItem>> m_removedItems;
    std::shared_ptr<Core::ICommand> m_freeCommand;
};

} // namespace Quarx::AppEngine
