/*
 * Builds each collection item by replaying a parsed template into a model that belongs to the
 * item, with the root model handed to the factory beside it. The item withdraws its objects from
 * the parent and cuts its links in a fixed order, on request and again on destruction.
 */
#include "SkinEngine/model/SkinModelCollectionItemFactory.h"

#include "SkinEngine/model/ModelImport.h"
#include "SkinEngine/model/SkinModelFactory.h"
#include "SkinEngine/parser/SkinParser.h"
#include "foundation/system/MemMessageLog.h"

namespace Quarx::AppEngine {

namespace {

class CSkinModelCollectionItem final : public ISkinCollectionItem {
public:
    explicit CSkinModelCollectionItem(ISkinModel& parent)
        : m_parent(parent), m_model(parent.GetTimerProvider(), parent.GetThreadInvoker()) {}
    ~CSkinModelCollectionItem() override { Disconnect(); }

    CSkinModel& GetModel() { return m_model; }

    void Disconnect() override {
        // Switched off first, or its links would pass on the placeholders that replace its objects.
        m_model.Enable(false);
        // Comes before DisconnectAll, which forgets the bindings without running them, so a
        // release due to this removal would be lost.
        RemoveObjectsOfModel(m_parent, m_model);
        m_model.DisconnectAll();
    }

private:
    // The destructor uses it through Disconnect, so the parent must outlive the item.
    ISkinModel& m_parent;
    CSkinModel m_model;
};

} // namespace

CSkinModelCollectionItemFactory::CSkinModelCollectionItemFactory(ISkinModel& rootModel,
                                                                 std::unique_ptr<IParsedTemplate> content,
                                                                 CSkinParser& parser)
    : CBaseCollectionItemFactory(std::move(content), parser, rootModel.GetThreadInvoker()), m_rootModel(rootModel) {
}

std::unique_ptr<ISkinCollectionItem> CSkinModelCollectionItemFactory::MakeItem(int index,
                                                                               const Attributes& attributes) {
    const bool isPrototype = index == kPrototypeIndex;
    auto item = std::make_unique<CSkinModelCollectionItem>(m_rootModel);
    CoreUtilities::CMemMessageLog log;

    // Failed look-ups go to the skin's own log while it has one, and to the item's afterwards.
    ISkinDynamicObjectsDictionary& objects = m_rootModel.GetObjects();
    Core::IMessageLog* const skinLog = objects.GetMessageLog();
    objects.SetMessageLog(skinLog ? skinLog : &log);
    item->GetModel().SetMessageLog(&log);

    CSkinParser parser(&log);
    CSkinModelFactory factory(&log, parser, item->GetModel(), &m_rootModel);
    // Opened by hand, with no attributes, before the replay; BuildModel must wait until the replay
    // has fed the factory.
    factory.StartModelElement(Containers::CNamedAttributes());
    Replay(parser, attributes);
    factory.BuildModel(isPrototype);

    // Both models let go of the local log before it dies, since they outlive this call.
    item->GetModel().SetMessageLog(nullptr);
    objects.SetMessageLog(skinLog);
    // The messages of a prototype are dropped with the log.
    if (!isPrototype)
        ReportErrors(log);
    return item;
}

} // namespace Quarx::AppEngine
