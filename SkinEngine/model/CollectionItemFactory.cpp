/*
 * Keeps the item places of one collection and charges each item's elements to a budget shared
 * through the parser. A derived `MakeItem` builds the item; when it calls `Replay`, the recorded
 * content runs through a parser and the started elements are left in `m_replayedElements` for
 * `MakeCountedItem` to charge. `m_items` and `m_costs` run in parallel and must be resized
 * together. A removed item is refunded at once but moves to `m_removedItems`, where it stays until
 * it is no longer in use or the factory goes.
 */
#include "SkinEngine/model/CollectionItemFactory.h"

#include "SkinEngine/parser/SkinParser.h"
#include "SkinEngine/parser/report/SkinParseReport.h"
#include "foundation/system/AsyncCommand.h"
#include "foundation/system/MemMessageLog.h"

#include <string>
#include <utility>

namespace Quarx::AppEngine {

CBaseCollectionItemFactory::CBaseCollectionItemFactory(std::unique_ptr<IParsedTemplate> content, CSkinParser& parser,
                                                       System::IThreadInvoker* invoker)
    : m_content(std::move(content)), m_invoker(invoker), m_budget(parser.ShareBudget()),
      m_freeCommand(std::make_shared<Core::CLambdaCommand>([this] { FreeRemovedItems(); })) {
    parser.GetPublicState().SerializeTo(m_parserState);
}

CBaseCollectionItemFactory::~CBaseCollectionItemFactory() {
    for (size_t index = 0; index < m_items.size(); ++index) {
        if (m_items[index])
            m_budget->RefundItemElements(m_costs[index]);
    }
    m_budget->RefundItemElements(m_prototypeCost);
}

void CBaseCollectionItemFactory::BeginUpdate(int change) {
    if (change > 0) {
        // `GetCount` is the size of `m_items`, so `m_costs` takes its size only after this line: 3
        // places and a change of 2 give 5 of each.
        m_items.resize(GetCount() + change);
        m_costs.resize(m_items.size());
    }
}

void CBaseCollectionItemFactory::EndUpdate(int change) {
    if (change >= 0)
        return;
    // The dropped places must have been emptied with `RemoveItem` first, since it does the refund
    // and keeps the item alive.
    m_items.resize(GetCount() + change);
    m_costs.resize(m_items.size());
    // Without an invoker the removed items wait for the factory's destruction.
    if (m_invoker)
        m_invoker->Invoke(new System::CWeakCommand(m_freeCommand), true);
}

void CBaseCollectionItemFactory::CreateItem(int index, const Attributes& attributes) {
    m_items[index] = MakeCountedItem(index, attributes, m_costs[index]);
}

void CBaseCollectionItemFactory::RemoveItem(int index) {
    if (!m_items[index])
        return;
    // Zeroing the cost while refunding it keeps the same elements from being given back twice.
    m_budget->RefundItemElements(std::exchange(m_costs[index], 0));
    m_removedItems.push_back(std::move(m_items[index]));
}

std::unique_ptr<ISkinCollectionItem>
CBaseCollectionItemFactory::MakeCountedItem(int index, const Attributes& attributes, int& cost) {
    cost = 0;
    if (m_budget->IsItemBudgetSpent()) {
        ReportFullBudget();
        return nullptr;
    }
    // Cleared so that a `MakeItem` that replays nothing is charged 1, not the elements of the item
    // before it.
    m_replayedElements = 0;
    auto item = MakeItem(index, attributes);
    // Content that starts 4 elements costs 5.
    cost = 1 + m_replayedElements;
    m_budget->SpendItemElements(cost);
    return item;
}

void CBaseCollectionItemFactory::ReportFullBudget() const {
    if (!m_budget->TakeFirstItemRefusal())
        return;
    CoreUtilities::CMemMessageLog log;
    log.AddMessage(Core::IMessageLog::kError,
                   ("collections make more than " + std::to_string(SkinBounds::kMaxItemElements) +
                    " elements in all: the items past that are left out")
                       .c_str());
    ReportErrors(log);
}

void CBaseCollectionItemFactory::FreeRemovedItems() {
    // An item still in use is kept, and gets its next chance when a later shrinking update queues
    // the command again.
    std::erase_if(m_removedItems, [](const auto& item) { return !item->IsInUse(); });
}

void CBaseCollectionItemFactory::CreatePrototypeItem(const Attributes& attributes) {
    // Refunded before the new prototype is made, so that the old one's elements leave room for it.
    m_budget->RefundItemElements(std::exchange(m_prototypeCost, 0));
    m_prototype = MakeCountedItem(kPrototypeIndex, attributes, m_prototypeCost);
}

void CBaseCollectionItemFactory::RemovePrototypeItem() {
    m_budget->RefundItemElements(std::exchange(m_prototypeCost, 0));
    m_prototype.reset();
}

void CBaseCollectionItemFactory::Replay(CSkinParser& parser, const Attributes& attributes) {
    parser.UseBudget(m_budget);
    parser.GetPublicState().DeSerializeFrom(m_parserState);
    // The parser's count need not start at zero, so only the difference belongs to this replay.
    const int started = parser.GetStartedElements();
    m_content->Instantiate(attributes, &parser)->Continue();
    m_replayedElements = parser.GetStartedElements() - started;
}

void CBaseCollectionItemFactory::ReportErrors(CoreUtilities::CMemMessageLog& log) {
    if (log.GetMessagesCount(Core::IMessageLog::kError) > 0)
        ReportSkinParsing(log, nullptr, true, true);
}

} // namespace Quarx::AppEngine
