/*
 * Drives real GTK menus with scripted pointer and keyboard input and checks what opens, closes and
 * is chosen. The fixture shows a window whose CMenuOwner pops up a menu at a right press; OpenMenu
 * hands over the user's steps and then presses. Choosing "Save" sends kChosen to the owner, which
 * notes the title for the test to compare. The log writer gathers the toolkit's warnings for the
 * whole process, so a test that looks at them has to clear them first.
 */
#include "platform/ui/Application.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Window.h"
#include "platform/ui/runtime/NativeClass.h"
#include "tests/support/gui/ScriptedMenus.h"
#include "tests/support/gui/User.h"

#include <gmock/gmock.h>
#include <gtk/gtk.h>

namespace Quarx::Platform {
namespace {

using namespace Testing;

/// The toolkit's warnings and criticals. GTK logs in the structured form, which only a writer that is set before its
/// first message sees.
std::vector<std::string>& GetWarnings() {
    // Made at first use, so that a message during static initialisation finds it, and never
    // deleted, so that one logged at exit still does.
    static auto* const warnings = new std::vector<std::string>;
    return *warnings;
}

GLogWriterOutput Write(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
    if (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL)) {
        // A structured message is an array of keyed fields, of which only MESSAGE holds the text.
        for (gsize index = 0; index < count; ++index)
            if (std::string_view(fields[index].key) == "MESSAGE")
                GetWarnings().emplace_back(static_cast<const char*>(fields[index].value));
    }
    // Passes the message on, so that it still appears in the usual output.
    return g_log_writer_default(level, fields, count, data);
}

// The setter returns nothing, so the comma supplies the value for the constant, whose
// initialisation makes the call run before main. GLib accepts a writer only once per process.
[[maybe_unused]] const bool kWriterSet = (g_log_set_writer_func(Write, nullptr, nullptr), true);

/// The item of an open menu that has that title, or null.
GtkWidget* FindOpenItem(const char* title) {
    // The caller owns the list but not the widgets in it, so only the list is freed.
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* each = windows; each && !found; each = each->next) {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(each->data));
        // A menu's window stays among the top levels after it closes, so without the visibility
        // check a closed menu would count as open. A window without a child fails the first check.
        if (!GTK_IS_MENU(child) || !gtk_widget_get_visible(GTK_WIDGET(each->data)))
            continue;
        GList* items = gtk_container_get_children(GTK_CONTAINER(child));
        for (GList* item = items; item && !found; item = item->next) {
            const char* label =
                GTK_IS_MENU_ITEM(item->data) ? gtk_menu_item_get_label(GTK_MENU_ITEM(item->data)) : nullptr;
            if (label && std::string_view(label) == title)
                found = GTK_WIDGET(item->data);
        }
        g_list_free(items);
    }
    g_list_free(windows);
    return found;
}

// Needs a widget that already has its window. An item's allocation is relative to that window:
// origin (100, 500) with an allocation of 120 by 24 at (0, 24) gives (160, 536).
User::ScreenPoint CenterOf(GtkWidget* widget) {
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    return {x + allocation.x + allocation.width / 2, y + allocation.y + allocation.height / 2};
}

constexpr ObjectMessage kChosen{"chosen:"};

/// Pops its menu up at a right click, with one item highlighted, and keeps the titles of the items chosen.
class CMenuOwner : public CView {
public:
    static CClass* StaticClass() {
        // Being static, the class is registered once, at the first call.
        static CClass* const ownerClass =
            TNativeClass<CMenuOwner>("MenuOwner", CView::StaticClass())
                .Add(kChosen,
                     [](CObject* self, Selector, CObject* item) {
                         static_cast<CMenuOwner*>(self)->chosen.push_back(As<CMenuItem>(item)->GetTitle());
                     })
                .Register();
        return ownerClass;
    }

    TRef<CMenu> menu = Make<CMenu>();
    int highlighted = CMenu::kNoItem;
    UIRect at{{20, 20}, {1, 1}};
    std::vector<std::string> chosen;

protected:
    void OnEvent(ObjectMessage message, CEvent& event) override {
        // Compares the selector's text, not its address. Other events go on to the base class.
        if (std::string_view(message.selector) == Messages::kRightMouseDown.selector)
            return menu->PopUp(this, at, CMenu::EPlacement::AtCorner, highlighted);
        CView::OnEvent(message, event);
    }
};

class PlatformMenu : public testing::Test {
protected:
    PlatformMenu() {
        owner->SetFrame({{0, 0}, {300, 200}});
        window->GetContentView()->AddSubview(*owner);
        window->MakeKeyAndOrderFront();
        // The order matters to the tests: "Plain" is item 0, "Other" 1 and "Outer" 2, so a
        // highlighted value of 2 means the item with the submenu.
        for (const char* title : {"Plain", "Other"})
            owner->menu->AddItem(*CMenuItem::Create(title));
        const TRef<CMenuItem> outer = CMenuItem::Create("Outer");
        const auto inner = Make<CMenu>();
        save->SetAction(owner.Get(), kChosen);
        inner->AddItem(*save);
        outer->SetSubmenu(inner.Get());
        owner->menu->AddItem(*outer);
        // Lets the window's pending events run before a test works out screen points from it.
        User::Settle();
    }

    /// An item holds on to its target, and the owner to the menu that holds the item.
    ~PlatformMenu() override { save->SetAction(nullptr, kChosen); }

    /// Presses the right button over the owner, and lets go once the menu is open.
    void OpenMenu(std::function<void()> user) {
        // The steps are handed over before the press that opens the menu. They run before OpenMenu
        // returns, which lets the tests capture locals by reference and read the results right
        // after it.
        menus.LetAppear([user = std::move(user)] {
            User::Release(User::EButton::Right);
            user();
        });
        User::MoveTo(User::At(owner.Get(), 150, 100));
        User::Press(User::EButton::Right);
    }

    TRef<CWindow> window = CWindow::Create({{100, 500}, {300, 200}}, CWindow::kTitled);
    TRef<CMenuOwner> owner = Make<CMenuOwner>();
    TRef<CMenuItem> save = CMenuItem::Create("Save");
    CScriptedMenus menus;
};

TEST_F(PlatformMenu, ASubMenuOpensWithTheEventThatOpenedItsMenu) {
    const struct {
        const char* way;
        int highlighted;
        std::function<void()> reach;
    } cases[] = {
        {"the pointer rests on its item", CMenu::kNoItem,
         [] {
             // Starts on another item, so that the pointer really enters "Outer" from outside it.
             User::MoveTo(CenterOf(FindOpenItem("Plain")));
             User::MoveTo(CenterOf(FindOpenItem("Outer")));
         }},
        {"its item is highlighted as the menu opens", 2, [] {}},
    };
    for (const auto& [way, highlighted, reach] : cases) {
        // Warnings from the set-up or the round before, and the title chosen then, must not count
        // for this way.
        GetWarnings().clear();
        owner->chosen.clear();
        owner->highlighted = highlighted;
        OpenMenu([&reach] {
            reach();
            // The submenu does not open at once, and CenterOf needs its item to exist, so the
            // click waits for it.
            User::RunUntil([] { return FindOpenItem("Save"); });
            User::Click(CenterOf(FindOpenItem("Save")));
        });
        EXPECT_THAT(owner->chosen, testing::ElementsAre("Save")) << way;
        // Choosing an item must close the outer menu too, not only the submenu.
        EXPECT_FALSE(FindOpenItem("Plain")) << way;
        EXPECT_THAT(GetWarnings(), testing::IsEmpty()) << way;
    }
}

TEST_F(PlatformMenu, ASubMenuOpenedWithItsHighlightedItemClosesWhenThePointerLeavesThatItem) {
    owner->highlighted = 2;
    bool closedAlone = false;
    OpenMenu([&] {
        User::RunUntil([] { return FindOpenItem("Save"); });
        User::MoveTo(CenterOf(FindOpenItem("Other")));
        User::RunUntil([] { return !FindOpenItem("Save"); });
        // "Save" is gone by now; if "Plain" can still be found, only the submenu closed. Escape
        // then closes the rest, so that OpenMenu can return.
        closedAlone = FindOpenItem("Plain");
        User::Stroke("Escape");
    });
    EXPECT_TRUE(closedAlone);
    EXPECT_THAT(owner->chosen, testing::IsEmpty());
}

TEST_F(PlatformMenu, ASubMenuGetsItsItemsOnlyOnceItsItemIsReached) {
    // Reads the submenu through its item, so it can count the contents while the submenu is still
    // closed. The item itself must be in an open menu.
    const auto countItems = [](const char* title) {
        GList* items =
            gtk_container_get_children(GTK_CONTAINER(gtk_menu_item_get_submenu(GTK_MENU_ITEM(FindOpenItem(title)))));
        const auto count = g_list_length(items);
        g_list_free(items);
        return count;
    };
    // Both start at values that the checks below reject, so steps that never ran cannot pass.
    guint before = 1;
    guint after = 0;
    OpenMenu([&] {
        before = countItems("Outer");
        User::MoveTo(CenterOf(FindOpenItem("Outer")));
        User::RunUntil([] { return FindOpenItem("Save"); });
        after = countItems("Outer");
        User::Click(CenterOf(FindOpenItem("Save")));
    });
    EXPECT_EQ(before, 0u);
    EXPECT_EQ(after, 1u);
    EXPECT_THAT(owner->chosen, testing::ElementsAre("Save"));
}

TEST_F(PlatformMenu, AMenuOpenedInTheCornerOfTheScreenStaysWholeOnIt) {
    const UIRect screen = CApplication::GetShared().GetWorkAreaAt({1, 1});
    // Puts the window's right and lower edges on those of the work area. The menu's point is then
    // 5 from the right and 2 from the bottom, so a menu unfolding right and down from there would
    // leave the screen on both sides.
    window->SetFrameOrigin({screen.MaxX() - 300, screen.origin.y});
    owner->at = {{295, 2}, {1, 1}};
    User::Settle();
    GdkRectangle extents{};
    OpenMenu([&] {
        User::RunUntil([] { return FindOpenItem("Plain"); });
        // Measures the menu's whole window, not the item, since the whole window has to fit.
        gdk_window_get_frame_extents(gtk_widget_get_window(gtk_widget_get_toplevel(FindOpenItem("Plain"))), &extents);
        User::Stroke("Escape");
    });
    // The application's rectangles count y upwards from the bottom, GDK's downwards from the top.
    // With a screen 1080 high and a work area reaching up to 1050, the area starts at 30 in GDK's
    // terms.
    const int top = int(CApplication::GetShared().GetScreenFrame().MaxY() - screen.MaxY());
    // The rectangle starts as zeros, which could satisfy the limits below, so this shows that the
    // menu was measured.
    EXPECT_GT(extents.width, 0);
    EXPECT_GE(extents.x, screen.origin.x);
    EXPECT_GE(extents.y, top);
    EXPECT_LE(extents.x + extents.width, screen.MaxX());
    EXPECT_LE(extents.y + extents.height, top + screen.size.height);
}
} // namespace
} // namespace Quarx::Platform
