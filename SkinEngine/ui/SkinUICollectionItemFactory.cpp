/*
 * Builds each item of a collection by replaying the parsed template into skin data of its own. A
 * list of handler states chains the items: an item starts from the state at its index and leaves
 * the state where it ended in the next entry. BeginUpdate has to come before new items are made,
 * because it adds their entries, and EndUpdate drops entries after a removal. Between the two the
 * layout of the surrounding cell is off.
 */
#include "SkinEngine/ui/SkinUICollectionItemFactory.h"

#include "SkinEngine/model/ModelImport.h"
#include "SkinEngine/parser/SkinParser.h"
#include "SkinEngine/ui/GUISkinData.h"
#include "foundation/system/MemMessageLog.h"
#include "gui/layout/LayoutInterfaces.h"

#include <set>

namespace Quarx::AppEngine {

namespace {

/// Passes the commands on to the list of the skin, and remembers their keys so that the item can take them back,
/// also those of the items nested in it.
class CRecordingOpenList final : public virtual ISkinWidgetOpenList {
public:
    explicit CRecordingOpenList(ISkinWidgetOpenList& target) : m_target(target) {}

    void AddOpenWidget(const GUI::IChildCreate* key, std::unique_ptr<Core::ICommand> command) override {
        m_keys.insert(key);
        m_target.AddOpenWidget(key, std::move(command));
    }

    void RemoveOpenWidget(const GUI::IChildCreate* key) override { m_target.RemoveOpenWidget(key); }

    // The set is emptied before the loop, so a second call asks the list for nothing. That happens
    // when RemoveItem has taken the commands back and Disconnect follows.
    void RemoveAll() {
        for (const GUI::IChildCreate* key : std::exchange(m_keys, {}))
            m_target.RemoveOpenWidget(key);
    }

private:
    ISkinWidgetOpenList& m_target;
    std::set<const GUI::IChildCreate*> m_keys;
};

class CSkinUICollectionItem final : public ISkinCollectionItem {
public:
    explicit CSkinUICollectionItem(CGUISkinData& parent)
        : m_parent(parent), m_data(parent.GetSkinModel().GetTimerProvider(), parent.GetSkinModel().GetThreadInvoker()) {
        // From here on a gesture in the item counts as one of the parent's. The source is only
        // borrowed, so Disconnect has to remove it before m_data is destroyed.
        m_parent.AddCaptureSource(m_data);
    }
    ~CSkinUICollectionItem() override { Disconnect(); }

    CGUISkinData& GetData() { return m_data; }

    /// Null when the item opens its own widgets.
    CRecordingOpenList* MakeOpenList(ISkinWidgetOpenList* target) {
        if (target)
            m_openList.emplace(*target);
        return m_openList ? &*m_openList : nullptr;
    }

    void TakeBackOpenWidgets() {
        if (m_openList)
            m_openList->RemoveAll();
    }

    /// Its widgets leave the window at once; they are freed with the item, once no event of theirs runs.
    void Disconnect() override {
        // Reached from the owner and again from the destructor; only the first call does the work.
        if (std::exchange(m_disconnected, true))
            return;
        // The queued commands go first, so that none can still open a widget of an item that is
        // being taken apart.
        TakeBackOpenWidgets();
        m_parent.RemoveCaptureSource(m_data);
        m_data.GetSkinModel().Enable(false);
        RemoveObjectsOfModel(m_parent.GetSkinModel(), m_data.GetSkinModel());
        m_data.DisconnectAll();
    }

    bool IsInUse() const override { return m_data.IsCaptured(); }

private:
    CGUISkinData& m_parent;
    CGUISkinData m_data;
    std::optional<CRecordingOpenList> m_openList;
    bool m_disconnected = false;
};

} // namespace

// The list of states starts with one entry and never becomes empty, so front() is valid in every
// update.
CSkinUICollectionItemFactory::CSkinUICollectionItemFactory(CGUISkinData& parent,
                                                           std::unique_ptr<IParsedTemplate> content,
                                                           CSkinParser& parser, GUI::CResourcesManager& resources,
                                                           const CSkinUIElementsHandler::CHandlerState& start)
    : CBaseCollectionItemFactory(std::move(content), parser, parent.GetSkinModel().GetThreadInvoker()),
      m_parent(parent), m_resources(resources), m_states{start} {
}

void CSkinUICollectionItemFactory::BeginUpdate(int change) {
    if (Layout::IGroupLayoutCell* cell = m_states.front().layoutCell) {
        // There is one saved flag, so updates must not nest: an inner begin would save the layout
        // as already disabled, and it would stay off.
        m_savedLayout = cell->IsLayoutEnabled();
        cell->EnableLayout(false);
    }
    // With 2 items there are 3 states; a change of 2 makes 5. The new ones copy the last state
    // until MakeItem overwrites them.
    if (change > 0)
        m_states.resize(m_states.size() + change, m_states.back());
    CBaseCollectionItemFactory::BeginUpdate(change);
}

void CSkinUICollectionItemFactory::EndUpdate(int change) {
    // Entries go from the end, and the first always stays: 5 states and a change of -2 leave 3,
    // while 3 states and a change of -3 leave 1.
    if (change < 0)
        m_states.resize(std::max<int>(1, static_cast<int>(m_states.size()) + change));
    CBaseCollectionItemFactory::EndUpdate(change);
    if (Layout::IGroupLayoutCell* cell = m_states.front().layoutCell)
        cell->EnableLayout(m_savedLayout);
}

void CSkinUICollectionItemFactory::RemoveItem(int index) {
    if (auto* item = dynamic_cast<CSkinUICollectionItem*>(GetItem(index)))
        item->TakeBackOpenWidgets();
    CBaseCollectionItemFactory::RemoveItem(index);
}

std::unique_ptr<ISkinCollectionItem> CSkinUICollectionItemFactory::MakeItem(int index, const Attributes& attributes) {
    const bool isPrototype = index == kPrototypeIndex;
    auto item = std::make_unique<CSkinUICollectionItem>(m_parent);
    CoreUtilities::CMemMessageLog log;

    // Failed look-ups go to the skin's own log while the skin is being built, and to the item's afterwards.
    ISkinDynamicObjectsDictionary& objects = m_parent.GetSkinModel().GetObjects();
    Core::IMessageLog* const skinLog = objects.GetMessageLog();
    objects.SetMessageLog(skinLog && m_openList ? skinLog : &log);
    item->GetData().GetSkinModel().SetMessageLog(&log);

    CSkinParser parser(&log);
    CSkinUIElementsHandler handler(&log, parser, item->GetData(), m_resources, &m_parent);
    // A prototype keeps the handler's own list, which its discarding build clears, so none of its
    // commands reaches the skin's list.
    if (!isPrototype)
        handler.SetOpenList(item->MakeOpenList(m_openList));
    const size_t start = isPrototype ? 0 : static_cast<size_t>(index);
    handler.RestoreState(m_states[start]);
    // The build would otherwise switch the shared cell's layout on in the middle of an update;
    // EndUpdate restores it.
    handler.SetLayoutOnBuild(false);
    handler.StartItemModel(Containers::CNamedAttributes());
    Replay(parser, attributes);
    handler.BuildWidgets(isPrototype);
    // Item 1 starts at m_states[1] and fills m_states[2], where item 2 will start.
    if (!isPrototype && start + 1 < m_states.size())
        m_states[start + 1] = handler.SaveState();

    // The log is local to this call while the item and the dictionary outlive it, so both must let
    // go of it before the return.
    item->GetData().GetSkinModel().SetMessageLog(nullptr);
    objects.SetMessageLog(skinLog);
    if (!isPrototype)
        ReportErrors(log);
    return item;
}

} // namespace Quarx::AppEngine
