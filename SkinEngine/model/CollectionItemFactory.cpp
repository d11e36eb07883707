#include "SkinEngine/model/CollectionItemFactory.h"

#include "SkinEngine/parser/SkinParser.h"
#include "SkinEngine/parser/report/SkinParseReport.h"
#include "foundation/system/AsyncCommand.h"
#include "foundation/system/MemMessageLog.h"

namespace Quarx::AppEngine {

CBaseCollectionItemFactory::CBaseCollectionItemFactory(std::unique_ptr<IParsedTemplate> content, CSkinParser& parser,
                                                       System::IThreadInvoker* invoker)
    : m_content(std::move(content)), m_invoker(invoker),
      m_freeCommand(std::make_shared<Core::CLambdaCommand>([this] { FreeRemovedItems(); })) {
    parser.GetPublicState().SerializeTo(m_parserState);
}

void CBaseCollectionItemFactory::BeginUpdate(int change) {
    if (change > 0)
        m_items.resize(GetCount() + change);
}

void CBaseCollectionItemFactory::EndUpdate(int change) {
    if (change >= 0)
        return;
    m_items.resize(GetCount() + change);
    if (m_invoker)
        m_invoker->Invoke(new System::CWeakCommand(m_freeCommand), true);
}

void CBaseCollectionItemFactory::CreateItem(int index, const Attributes& attributes) {
    m_items[index] = MakeItem(index, attributes);
}

void CBaseCollectionItemFactory::RemoveItem(int index) {
    if (m_items[index])
        m_removedItems.push_back(std::move(m_items[index]));
}

void CBaseCollectionItemFactory::FreeRemovedItems() {
    std::erase_if(m_removedItems, [](const auto& item) { return !item->IsInUse(); });
}

void CBaseCollectionItemFactory::CreatePrototypeItem(const Attributes& attributes) {
    m_prototype = MakeItem(kPrototypeIndex, attributes);
}

void CBaseCollectionItemFactory::Replay(CSkinParser& parser, const Attributes& attributes) const {
    parser.GetPublicState().DeSerializeFrom(m_parserState);
    m_content->Instantiate(attributes, &parser)->Continue();
}

void CBaseCollectionItemFactory::ReportErrors(CoreUtilities::CMemMessageLog& log) {
    if (log.GetMessagesCount(Core::IMessageLog::kError) > 0)
        ReportSkinParsing(log, nullptr, true, true);
}

} // namespace Quarx::AppEngine
