#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/runtime/Message.h"

#include <functional>

struct _GtkWidget;

namespace Quarx::Platform {

class CMenu;
class CView;

/// [main] One line of a menu.
class CMenuItem : public CObject {
public:
    static CClass* StaticClass();
    /// The key equivalent is a character that chooses the item, together with Control, while its menu is open.
    static TRef<CMenuItem> Create(std::string_view title, std::string_view keyEquivalent = {});
    static TRef<CMenuItem> CreateSeparator();

    CMenuItem();

    const std::string& GetTitle() const { return m_title; }
    const std::string& GetKeyEquivalent() const { return m_keyEquivalent; }
    bool IsSeparator() const { return m_separator; }

    bool IsEnabled() const { return m_enabled; }
    /// Shows at once in an open menu.
    void SetEnabled(bool enabled);
    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked) { m_checked = checked; }

    CMenu* GetSubmenu() const { return m_submenu.Get(); }
    /// The menu is retained, and must not contain this item.
    void SetSubmenu(CMenu* submenu);

    /// Choosing the item sends the action, with the item as its argument, to the target, which is retained.
    void SetAction(CObject* target, ObjectMessage action);
    /// As a choice of the user's. False, and nothing happens, for an item that cannot be chosen.
    bool Choose();

protected:
    ~CMenuItem() override;

private:
    friend class CMenuTracker;

    std::string m_title;
    std::string m_keyEquivalent;
    std::string m_action;
    TRef<CObject> m_target;
    TRef<CMenu> m_submenu;
    /// While the menu is open.
    _GtkWidget* m_widget = nullptr;
    bool m_separator = false;
    bool m_enabled = true;
    bool m_checked = false;
};

/// [main] A list of items, which it retains. It needs a display only to pop up.
class CMenu : public CObject {
public:
    static constexpr int kNoItem = -1;

    enum class EPlacement { AtCorner, UnderEdge };

    /// Seam for tests: answers true when it has dealt with the menu in the user's place, false to let it appear.
    using Responder = std::function<bool(CMenu&)>;
    /// Answers the previous responder.
    static Responder SetResponder(Responder responder);

    static CClass* StaticClass();

    const std::string& GetTitle() const { return m_title; }
    void SetTitle(std::string_view title) { m_title = title; }

    const std::vector<TRef<CMenuItem>>& GetItems() const { return m_items; }
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    /// Null outside the range.
    CMenuItem* GetItem(int index) const;
    int GetIndexOf(CObject* item) const;

    void AddItem(CMenuItem& item) { m_items.emplace_back(&item); }
    /// An index outside the range stands for the nearer end.
    void InsertItem(CMenuItem& item, int index);
    /// Ignores an index outside the range.
    void RemoveItem(int index);
    void RemoveAllItems() { m_items.clear(); }

    /// Opens the menu at a rectangle of the view, with one item highlighted, and runs the loop in the event-tracking
    /// mode until it has closed. Then the item that the user picked is chosen. Nothing opens for a view off the screen.
    void PopUp(CView* view, const UIRect& rect, EPlacement placement, int highlighted);

private:
    std::string m_title;
    std::vector<TRef<CMenuItem>> m_items;
};

} // namespace Quarx::Platform
