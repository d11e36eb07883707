// POPUP_MENU, MENU_ITEM and MENU_SEPARATOR. The items are added when the model is linked, when their actions and
// parameters exist; the skin shows the menu by running "<id>.Popup".
#include "SkinEngine/ui/elements/MenuElements.h"

#include "SkinEngine/parser/SkinBounds.h"
#include "SkinEngine/ui/elements/DirectoryMenuBuilder.h"
#include "SkinEngine/ui/elements/UIElement.h"
#include "datamodel/objects/CaptureParam.h"
#include "foundation/core/CharStringTokenizer.h"
#include "gui/WindowInterfaces.h"
#include "gui/light/LightWidgetInterface.h"
#include "gui/macos/Coordinates.h"

namespace Quarx::AppEngine {

using Core::CCharString;
using DataModel::IConstCaptureParam;
using DataModel::Objects::IConstAction;
using Handler = CSkinUIElementsHandler;

// The command calls back into this object, so the widget has to live as long as anything can run
// it.
CPopupMenuWidget::CPopupMenuWidget() : m_popupCommand(this, &CPopupMenuWidget::Popup) {
}

// Each of the three Create functions replaces the whole owner record, so one pointer at most is
// set and the last call wins.
bool CPopupMenuWidget::CreateForLightWidget(GUI::ILightWidget& parent) {
    m_owner = {.lightWidget = &parent};
    return true;
}

bool CPopupMenuWidget::CreateForWidget(GUI::IWidget& parent) {
    m_owner = {.widget = &parent};
    return true;
}

bool CPopupMenuWidget::CreateForWindow(GUI::IWindow& parent) {
    m_owner = {.window = &parent};
    return true;
}

void CPopupMenuWidget::Disconnect() {
    m_menu.DisconnectItems(true);
}

// The host is looked up at the time of the call, so a light widget need not have one yet when the
// popup is attached. Null when there is no owner.
GUI::IWidget* CPopupMenuWidget::GetOwnerWidget() const {
    if (m_owner.widget)
        return m_owner.widget;
    if (m_owner.lightWidget)
        return m_owner.lightWidget->GetHostWidget();
    return m_owner.window ? m_owner.window->GetContentWidget() : nullptr;
}

// Without an owner widget it does nothing and reports nothing. The position is that of the mouse
// at the moment of the call.
void CPopupMenuWidget::Popup() {
    if (GUI::IWidget* widget = GetOwnerWidget())
        m_menu.Popup(widget, GUI::OSXGUIUtils::GetMouseScreenPosition());
}

namespace {

/// Sets the check mark of an item while its parameter is not 0.
class CMenuItemCheckListener final : public virtual Core::ICommand, public virtual Core::IDisconnect {
public:
    CMenuItemCheckListener(IConstCaptureParam& param, GUI::IMenu& menu, int index)
        : m_param(&param), m_event(param.GetValueChangedEvent().WatchLifetime()), m_menu(&menu), m_index(index) {
        param.GetValueChangedEvent().AddListener(this);
        // The event tells only of later changes, so the mark is set once here to match the present
        // value.
        Execute();
    }
    ~CMenuItemCheckListener() override { Disconnect(); }

    void Execute() override {
        if (m_param && m_menu)
            m_menu->SetItemChecked(m_index, m_param->GetValue() != 0);
    }

    // Can run more than once, as the destructor calls it too; the second time finds null pointers.
    // The watcher is asked before the parameter is touched, because the event may have gone first.
    // While the event lives, the listener must be taken off it, or the event would keep a dangling
    // pointer.
    void Disconnect() override {
        if (m_param && !m_event.expired())
            m_param->GetValueChangedEvent().PurgeListener(this);
        m_param = nullptr;
        m_menu = nullptr;
    }

private:
    IConstCaptureParam* m_param;
    Core::CLifetime::Watcher m_event;
    GUI::IMenu* m_menu;
    // The item is known only by its place, so it has to keep that place in the menu for as long as
    // the listener is connected.
    int m_index;
};

} // namespace

/// Adds one item, separator or sub-menu to its menu in the link step. Items run in document order, so an item's
/// sub-menu exists before the items inside it are added.
class CMenuItemConnect final : public Core::TIReturnCommand<bool> {
public:
    /// Items inside another go to its sub-menu; the others to the popup menu.
    CMenuItemConnect(CSkinModelFactory& factory, GUI::IMenu* popup, CMenuItemConnect* parent, bool separator)
        : m_factory(factory), m_popup(parent ? nullptr : popup), m_parent(parent), m_separator(separator) {
        // The parent learns of its children while the skin is parsed, before the link commands
        // run. Its `Execute` therefore knows in time to add a sub-menu and not a plain item.
        if (parent) {
            parent->m_hasChildren = true;
            ++parent->m_childCount;
        }
    }

    /// The items inside it so far.
    int GetChildCount() const { return m_childCount; }

    // Not called for a separator, whose texts stay empty and which so gets neither an action nor a
    // check mark.
    void ReadAttributes(const SkinAttributes& attributes) {
        m_name = attributes.GetValue("name");
        m_actionId = attributes.GetValue("action_id");
        m_checkedParamId = attributes.GetValue("checked_param_id");
    }

    /// Makes the item the title of a sub-menu that something else fills.
    GUI::IMenu& MakeSubMenu() {
        // Sends `Execute` down the sub-menu branch even when no item is inside. The name has to be
        // read before this call, as it becomes the title. The returned reference outlasts the
        // change of owner in `Execute`, since the menu itself does not move.
        m_hasChildren = true;
        m_ownedSubMenu = std::make_unique<GUI::CMenu>(m_name);
        m_subMenu = m_ownedSubMenu.get();
        return *m_subMenu;
    }

    bool Execute() override {
        GUI::IMenu* const target = m_parent ? m_parent->m_subMenu : m_popup;
        // There is nowhere to add the item when the sub-menu around it was not made; this does not
        // fail the link step.
        if (!target)
            return true;
        bool added = true;
        int index = GUI::IMenu::kNoItem;
        // Children win over an action: an item with both becomes a sub-menu, and its `action_id`
        // is not looked up.
        if (m_hasChildren) {
            if (!m_subMenu)
                m_ownedSubMenu = std::make_unique<GUI::CMenu>(m_name);
            // The item gives up the menu here and the target receives it below. The plain pointer
            // stays behind for the items inside, whose commands run later and add to it.
            if (m_ownedSubMenu)
                m_subMenu = m_ownedSubMenu.release();
            index = target->AddSubMenu(m_subMenu, true);
        } else if (!m_actionId.IsEmpty()) {
            auto* action = GetSkinObject<IConstAction>(m_factory.GetObjects(), m_actionId);
            // An id that names no action still leaves an entry in the menu, reading "Action Not
            // Found", and makes the result false.
            added = action != nullptr;
            index = action ? target->AddActionItem(const_cast<IConstAction*>(action), false)
                           : target->AddItem("Action Not Found");
        } else {
            index = m_separator ? target->AddSeparator() : target->AddItem(m_name);
        }
        // The check mark is tried first, so it is connected even when the action was not found.
        return AddCheckMark(*target, index) && added;
    }

private:
    bool AddCheckMark(GUI::IMenu& menu, int index) const {
        if (m_checkedParamId.IsEmpty())
            return true;
        auto* param = GetSkinObject<IConstCaptureParam>(m_factory.GetObjects(), m_checkedParamId);
        // Fails for an id that names no parameter, and also when the menu gave no index for the
        // item, as there would be nothing to mark.
        if (!param || index == GUI::IMenu::kNoItem)
            return false;
        // The listener is handed to the model because the item keeps no pointer to it.
        m_factory.GetModel().AddDisconnectable(new CMenuItemCheckListener(*param, menu, index), true);
        return true;
    }

    CSkinModelFactory& m_factory;
    CCharString m_name;
    CCharString m_actionId;
    CCharString m_checkedParamId;
    // Null for an item inside another, so this and `m_parent` are never both set.
    GUI::IMenu* m_popup;
    CMenuItemConnect* m_parent;
    bool m_separator;
    bool m_hasChildren = false;
    int m_childCount = 0;
    /// Belongs to the menu that it is added to, and until then to the item.
    GUI::IMenu* m_subMenu = nullptr;
    std::unique_ptr<GUI::IMenu> m_ownedSubMenu;
};

namespace {

constexpr const char* kItemOutsideMenu = "Cannot instantiate a menu item outside of a menu";

CCharString GetTooManyItemsText() {
    return "a menu may hold at most " + Core::IntToString(SkinBounds::kMaxPopupMenuItems) +
           " items: one with more would take seconds to open";
}

/// "<id><suffix>", or empty when the element has no "id" or the skin does not refer to that name.
CCharString GetReferencedName(Handler& handler, const SkinAttributes& attributes, const char* suffix) {
    const CCharString id(attributes.GetValue("id"));
    // An id of "files" with the suffix ".Refresh" gives "files.Refresh".
    const CCharString name = id + suffix;
    return !id.IsEmpty() && handler.GetModelFactory().IsReferenced(name) ? name : CCharString();
}

/// Registers an action that runs the command, named by "name", under "<id><suffix>" if the skin refers to it.
bool PublishAction(Handler& handler, const SkinAttributes& attributes, const char* suffix, Core::ICommand* command,
                   bool owned, const char* title) {
    const CCharString name = GetReferencedName(handler, attributes, suffix);
    // A name that the skin does not use counts as success. An owned command is deleted here
    // because no action takes it over, so the caller must not touch it after the call.
    if (name.IsEmpty()) {
        if (owned)
            delete command;
        return true;
    }
    auto* action = new DataModel::Objects::CAction(command, owned);
    action->GetInfo().SetName(title);
    ISkinModel& model = handler.GetModel();
    return model.AddDisconnectableConstAction(name, action, &handler.GetModelFactory().GetReferencedNames(), true);
}

bool PublishEvent(Handler& handler, const SkinAttributes& attributes, const char* suffix, Core::IEventProvider& event) {
    // As with actions, an event that the skin does not refer to is left out, and that is a
    // success.
    const CCharString name = GetReferencedName(handler, attributes, suffix);
    return name.IsEmpty() || handler.GetModel().AddEventProvider(name, &event, nullptr, false);
}

/// A popup menu over the enclosing widget, shown by "<id>.Popup".
CPopupMenuWidget& MakePopupMenu(Handler& handler, const SkinAttributes& attributes, bool& published) {
    auto* popup = new CPopupMenuWidget;
    handler.GetModel().AddDisconnectable(popup, true);
    handler.AttachToEnclosingWidget(*popup);
    // The command is part of the popup, so it is passed as not owned.
    published = PublishAction(handler, attributes, ".Popup", &popup->GetPopupCommand(), false,
                              DataModel::TextOrEmpty(attributes.GetValue("name")));
    return *popup;
}

bool BeginPopupMenu(Handler& handler, const SkinAttributes& attributes) {
    Handler::SMenuState& menus = handler.GetMenuState();
    if (menus.popup) {
        // A refused popup pushes an entry as well, because its end pops one. For one popup inside
        // another the stack holds true, false: the inner end pops the false and leaves the outer
        // menu open, and the outer end then clears it.
        menus.popupsAccepted.push_back(false);
        return handler.Report().Error("Cannot instantiate a popup menu within another");
    }
    menus.popupsAccepted.push_back(true);
    // The limit counts for each popup anew; items inside another item are counted by that item
    // instead.
    menus.popupItems = 0;
    bool published = true;
    CPopupMenuWidget& popup = MakePopupMenu(handler, attributes, published);
    menus.popup = &popup.GetMenu();
    return PublishEvent(handler, attributes, ".item_selected", popup.GetMenu().GetItemSelectedEvent()) && published;
}

bool EndPopupMenu(Handler& handler) {
    Handler::SMenuState& menus = handler.GetMenuState();
    if (menus.popupsAccepted.empty())
        return true;
    if (menus.popupsAccepted.back())
        menus.popup = nullptr;
    menus.popupsAccepted.pop_back();
    return true;
}

/// Null, which is reported, outside any menu.
CMenuItemConnect* QueueItem(Handler& handler, const SkinAttributes& attributes, bool separator) {
    Handler::SMenuState& menus = handler.GetMenuState();
    CMenuItemConnect* parent = menus.items.empty() ? nullptr : menus.items.back();
    if (!menus.popup && !parent) {
        handler.Report().Error(kItemOutsideMenu);
        return nullptr;
    }
    // Constructing the item already counts it in its parent, so the limit is tested afterwards. An
    // item over the limit is destroyed here without being queued.
    auto item = std::make_unique<CMenuItemConnect>(handler.GetModelFactory(), menus.popup, parent, separator);
    // Said once for a menu: the skin does not load.
    if (const int count = parent ? parent->GetChildCount() : ++menus.popupItems;
        count > SkinBounds::kMaxPopupMenuItems) {
        // With a limit of 100, item 101 would bring the error, and items 102 and up would be
        // dropped without another; each of them still returns null.
        if (count == SkinBounds::kMaxPopupMenuItems + 1)
            handler.Report().Error(GetTooManyItemsText());
        return nullptr;
    }
    if (!separator)
        item->ReadAttributes(attributes);
    // Taken before the move. The queue owns the item from then on, and the plain pointer serves as
    // the parent of the items inside it.
    CMenuItemConnect* queued = item.get();
    handler.GetModelFactory().QueueLinkCommand(std::move(item));
    return queued;
}

bool BeginMenuItem(Handler& handler, const SkinAttributes& attributes) {
    CMenuItemConnect* item = QueueItem(handler, attributes, false);
    // Items that begin before this one ends find it at the back of the stack and go into its
    // sub-menu.
    if (item)
        handler.GetMenuState().items.push_back(item);
    return item != nullptr;
}

bool EndMenuItem(Handler& handler) {
    std::vector<CMenuItemConnect*>& items = handler.GetMenuState().items;
    if (!items.empty())
        items.pop_back();
    return true;
}

// A separator is not put on the stack, since nothing goes inside it, and so it needs no end
// function.
bool BeginMenuSeparator(Handler& handler, const SkinAttributes& attributes) {
    return QueueItem(handler, attributes, true) != nullptr;
}

/// Inside a menu a sub-menu of it; elsewhere a popup menu of its own.
GUI::IMenu& MakeFileMenu(Handler& handler, const SkinAttributes& attributes, bool& published) {
    Handler::SMenuState& menus = handler.GetMenuState();
    CMenuItemConnect* parent = menus.items.empty() ? nullptr : menus.items.back();
    if (!menus.popup && !parent)
        return MakePopupMenu(handler, attributes, published).GetMenu();
    auto item = std::make_unique<CMenuItemConnect>(handler.GetModelFactory(), menus.popup, parent, false);
    // Has to precede `MakeSubMenu`, which uses the name as the title.
    item->ReadAttributes(attributes);
    GUI::IMenu& subMenu = item->MakeSubMenu();
    handler.GetModelFactory().QueueLinkCommand(std::move(item));
    return subMenu;
}

void ConnectFileMenuString(Handler& handler, const SkinAttributes& attributes, const char* name,
                           CDirectoryMenuBuilder& builder,
                           void (CDirectoryMenuBuilder::*set)(DataModel::ICaptureString*)) {
    // The connection is queued for the link step instead of being made at once. Without the
    // attribute the builder's pointer stays null.
    if (const char* id = attributes.GetValue(name))
        handler.GetModelFactory().QueueConnect(id, builder, set);
}

bool PublishSelection(Handler& handler, const SkinAttributes& attributes, CDirectoryMenuBuilder& builder) {
    const CCharString name = GetReferencedName(handler, attributes, ".selected_file_index");
    if (name.IsEmpty())
        return true;
    auto* selection = new DataModel::Objects::CCaptureParam;
    DataModel::Objects::CParamInfo& info = selection->GetInfo();
    info.SetName("Selection");
    info.SetType(DataModel::Objects::kParamTypeInteger);
    // Both ends are -1, so until files are listed the only value in range is the one that stands
    // for none.
    info.SetMin(-1);
    info.SetMax(-1);
    info.SetDefault(-1);
    selection->SetValue(-1);
    // The builder only borrows the parameter; the model receives it in the next call.
    builder.SetSelectionParam(selection);
    return handler.GetModel().AddCaptureParam(name, selection, &handler.GetModelFactory().GetReferencedNames(), true);
}

bool BeginFileSelectMenu(Handler& handler, const SkinAttributes& attributes) {
    bool published = true;
    GUI::IMenu& menu = MakeFileMenu(handler, attributes, published);
    auto* builder = new CDirectoryMenuBuilder(menu);
    // Semicolons separate the folders, so "a;b" adds two.
    for (const CCharString& folder : Core::Tokenize(CCharString(attributes.GetValue("directories")), ';'))
        builder->AddFolder(folder);
    builder->SetFileTypes(attributes.GetValue("file_types"));
    builder->SetRootPath(attributes.GetValue("root_path"));
    handler.GetModel().AddDisconnectable(builder, true);
    ConnectFileMenuString(handler, attributes, "file_path_string_id", *builder,
                          &CDirectoryMenuBuilder::SetFilePathString);
    ConnectFileMenuString(handler, attributes, "file_name_string_id", *builder,
                          &CDirectoryMenuBuilder::SetFileNameString);
    // The command is made for this action alone and is passed as owned. Publishing stands left of
    // `&&` here and below, so that one failure does not keep the other names from being published.
    published = PublishAction(handler, attributes, ".Refresh",
                              new Core::TCommand<CDirectoryMenuBuilder>(builder, &CDirectoryMenuBuilder::Refresh), true,
                              "Refresh") &&
                published;
    published = PublishSelection(handler, attributes, *builder) && published;
    published = PublishEvent(handler, attributes, ".item_selected", menu.GetItemSelectedEvent()) && published;
    // Comes after the folders, the filter, the root and the selection parameter are set, so that
    // the first listing is made with all of them.
    builder->Refresh();
    return true;
}

// The two elements that can hold items have an end function, which closes what their begin
// function opened in the menu state.
constexpr SUIElement kElements[] = {
    {"POPUP_MENU", BeginPopupMenu, nullptr, ETextStyle::kInherited, EndPopupMenu},
    {"MENU_ITEM", BeginMenuItem, "action_id;action;checked_param_id", ETextStyle::kInherited, EndMenuItem},
    {"MENU_SEPARATOR", BeginMenuSeparator, nullptr, ETextStyle::kInherited},
    {"FILE_SELECT_MENU", BeginFileSelectMenu, "file_path_string_id;file_name_string_id;checked_param_id",
     ETextStyle::kInherited},
};

} // namespace

UIElements GetMenuElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
