/*
 * Opens popup menus, menus of a parameter's steps and menus of files, and checks what they list
 * and what a choice does. The scripted menus write down a menu as text when it opens and pick the
 * entry whose path of names was given beforehand, so `Choose` comes before the menu opens. The
 * effects are then read from the skin's parameters, strings and events, and from the recorded
 * launches. The fixture for files adds a folder tree on disk, which the tests change to see the
 * list follow.
 */
#include "SkinEngine/parser/SkinBounds.h"
#include "platform/ui/UIBounds.h"
#include "tests/SkinEngine/ui/SkinTest.h"
#include "tests/support/gui/ScriptedMenus.h"
#include "tests/support/system/RecordingOpener.h"

#include <algorithm>
#include <filesystem>

namespace Quarx::Testing {
namespace {

// Keeps the scripted menus and the recording opener for the length of a test, so their records add
// up over all skins that it loads.
class PopupMenus : public CSkinTest {
protected:
    // Needs a menu with the id "menu" and "menu.Popup" among the names given to `Load`. The choice
    // has been carried out when this returns.
    void PopUp() { Get<DataModel::Objects::IConstAction>("menu.Popup").Execute(); }

    CScriptedMenus menus;
    CRecordingOpener opener;
};

TEST_F(PopupMenus, NestedItemsComeInDocumentOrderRunTheirActionsAndFollowTheirChecks) {
    ASSERT_TRUE(Load(R"(<PARAM id="mark" max="1" default="0.5"/>
        <ACTION id="visit" name="Visit" type="OpenUrl" url="https://example.org"/>
        <WIDGET width="40" height="40">
          <POPUP_MENU id="menu" name="Show">
            <MENU_ITEM name="Plain"/>
            <MENU_SEPARATOR/>
            <MENU_ITEM name="More" action_id="ignored">
              <MENU_ITEM name="Not this" action_id="visit" checked_param_id="mark"/>
              <MENU_ITEM name="Deeper"><MENU_SEPARATOR/></MENU_ITEM>
            </MENU_ITEM>
          </POPUP_MENU>
        </WIDGET>)",
                     "", "menu.Popup;menu.item_selected"))
        << GetReport();
    CEventCounter choices(Get<Core::IEventProvider>("menu.item_selected"));

    // The path uses the names as shown: the item takes "Visit" from its action and not its own
    // "Not this".
    menus.Choose({"More", "Visit"});
    PopUp();
    ASSERT_EQ(menus.GetShown().size(), 1u);
    // In this text "-" is a separator, "*" marks a checked item and brackets hold a sub-menu. A
    // value of 0.5 in a range up to 1 counts as checked. The action of "More" does not exist, but
    // an item with a sub-menu does not use it, so the skin still loads.
    EXPECT_EQ(menus.GetShown()[0], "Plain, -, More [*Visit, Deeper [-]]");
    EXPECT_EQ(opener.launches.size(), 1u);
    EXPECT_EQ(choices.Take(), 1);
    EXPECT_EQ(Get<DataModel::Objects::IConstAction>("menu.Popup").GetInfo().GetName(), std::string("Show"));

    Param("mark").SetValue(0);
    // A choice serves a single menu: this one opens without one, so neither the launches nor the
    // events grow.
    PopUp();
    EXPECT_EQ(menus.GetShown()[1], "Plain, -, More [Visit, Deeper [-]]");
    EXPECT_EQ(opener.launches.size(), 1u);
    EXPECT_EQ(choices.Take(), 0);
}

TEST_F(PopupMenus, MisplacedElementsAndMissingObjectsAreReported) {
    EXPECT_FALSE(Load(R"(<PARAM id="mark" max="1" default="1"/><MENU_ITEM name="Stray"/>
        <WIDGET width="40" height="40">
          <POPUP_MENU id="menu">
            <POPUP_MENU><MENU_ITEM name="Inner"/></POPUP_MENU>
            <MENU_ITEM name="After"/>
            <MENU_ITEM action_id="missing" checked_param_id="mark"/>
          </POPUP_MENU>
        </WIDGET>)",
                      "", "menu.Popup"));
    // Only the stray item: the rejected inner menu leaves the outer one open for the items after it.
    const std::string& report = GetReport();
    const size_t stray = report.find("outside of a menu");
    EXPECT_NE(stray, std::string::npos) << report;
    // Searches on from just behind the first place, so a second message, for instance about
    // "After", would be found.
    EXPECT_EQ(report.find("outside of a menu", stray + 1), std::string::npos) << report;
    EXPECT_TRUE(Reports("Cannot instantiate a popup menu within another")) << GetReport();
    EXPECT_TRUE(Reports("missing: Unknown identifier (object does not exist).")) << GetReport();
}

// A menu of more items than GTK opens in half a second is refused, as the other bounds of a skin's elements are:
// before, one of 10,000 items took seven seconds at each opening.
TEST_F(PopupMenus, AMenuOfMoreItemsThanItsBoundIsSaidOnceAndTheSkinDoesNotLoad) {
    const int most = AppEngine::SkinBounds::kMaxPopupMenuItems;
    // The last case puts the items into a sub-menu, which shows that the bound holds there too.
    // With 100 items too many, it also shows that the message does not come again for each of
    // them.
    const struct {
        const char* around; ///< where the items stand: `%`
        int count;
        bool loads;
    } cases[] = {
        {"%", most, true},
        {"%", most + 1, false},
        {R"(<MENU_ITEM name="More">%</MENU_ITEM>)", most + 100, false},
    };
    for (const auto& [around, count, loads] : cases) {
        SCOPED_TRACE(std::string(around) + " " + std::to_string(count));
        std::string items(around);
        // Puts a repeated item in place of the mark, with a different name for each index.
        items.replace(items.find('%'), 1,
                      R"(<REPEAT count=")" + std::to_string(count) + R"("><MENU_ITEM name="Item $index$"/></REPEAT>)");
        EXPECT_EQ(Load(R"(<WIDGET width="40" height="40"><POPUP_MENU id="menu">)" + items + "</POPUP_MENU></WIDGET>",
                       "", "menu.Popup"),
                  loads);
        const std::string said = "a menu may hold at most " + std::to_string(most) + " items";
        const std::string& report = GetReport();
        EXPECT_EQ(report.find(said) != std::string::npos, !loads) << report.substr(0, 300);
        // For a menu that loads, the first search gives npos, and npos + 1 wraps to 0: the search
        // then starts again at the front and finds nothing either.
        EXPECT_EQ(report.find(said, report.find(said) + 1), std::string::npos);
    }
}

/// The items of a menu that `Describe` gives, with those of its sub-menus, and the entries of the menu itself: each
/// ", " stands between two items, or between a sub-menu's last item and the next entry.
std::pair<int, int> CountItems(const std::string& shown) {
    int depth = 0;
    // Starts at 1 because a list has one separator less than it has items; the text must not be
    // empty. For "0 - 1 [0, 1], 2 - 3 [2, 3]" the three separators give 4 items, and the one
    // outside of the brackets gives 2 entries. The titles of the ranges are not counted as items.
    std::pair<int, int> counts = {1, 1};
    for (std::size_t at = 0; at < shown.size(); ++at) {
        // Updates the depth before looking for a separator, so that the one after a closing
        // bracket belongs to the outer menu.
        depth += shown[at] == '[' ? 1 : shown[at] == ']' ? -1 : 0;
        if (shown.compare(at, 2, ", ") != 0)
            continue;
        ++counts.first;
        counts.second += depth == 0;
    }
    return counts;
}

// A menu of a parameter's steps lists each step up to its bound, in ranges that fit on the screen as long lists of
// presets do; past the bound, as many items spread from the first step to the last, each the step that it sets. So a
// skin's parameter of billions of steps opens its menu at once.
TEST_F(PopupMenus, AParametersStepsAreListedUpToTheBoundInRangesAndSpreadOverTheRangePastIt) {
    // Up to 9 there are ten steps in a flat list, and the second is 1. Up to 100000 the items
    // stand about 10 apart: the first range holds 128 of them, from 0 to 1270, and its second item
    // sets 10.
    const struct {
        const char* max;
        int items;
        int entries;
        std::vector<std::string> chosen; ///< the way to the second item, which a choice sets
        double value;
    } cases[] = {
        {"9", 10, 10, {"1.0"}, 1},
        {"100000", Platform::kMaxStepMenuItems, 79, {"0.0 - 1270.0", "10.0"}, 10},
    };
    // The record of menus goes on over the cases, so each click must add exactly one to it.
    std::size_t menusShown = 0;
    for (const auto& [max, items, entries, chosen, value] : cases) {
        SCOPED_TRACE(max);
        ASSERT_TRUE(Load(std::string(R"(<PARAM id="p" type="integer" min="0" max=")") + max + R"("/>
            <INVISIBLE_PARAM_MENU_BUTTON param_id="p" width="20" height="20"/>)"))
            << GetReport();
        menus.Choose(chosen);
        User::Click(At(10, 10));
        ASSERT_EQ(menus.GetShown().size(), ++menusShown);
        const std::string& shown = menus.GetShown().back();
        EXPECT_EQ(CountItems(shown), std::pair(items, entries)) << shown.substr(0, 80);
        // The last item must be the end of the range. When the items are grouped, entries and
        // items differ, and the bracket of the last range follows it.
        EXPECT_TRUE(shown.ends_with(std::string(", ") + max + ".0" + (entries == items ? "" : "]"))) << shown;
        EXPECT_EQ(Value("p"), value);
    }
}

/// A tree whose "Bass/loop" leads back to its top, with files that pass the filter and files that do not.
class FileMenus : public PopupMenus {
protected:
    // Two files differ only in the case of their ending, and one folder has a dot in its name, to
    // test the filter. The link is made last, as it goes into "Bass", which the files have brought
    // about.
    FileMenus() {
        for (const char* file :
             {"Bass/One.preset", "Bass/Two.preset", "kick.wav", "kick.WAV", ".hidden", "readme", "Lead.x/notes"})
            WriteFile(tree.Path(file), "x");
        std::filesystem::create_directory(tree.Path(".cache"));
        std::filesystem::create_directory_symlink(tree.Path(), tree.Path("Bass/loop"));
    }

    // Hides the fixture's own `Load` and returns the report instead of a bool, so that a
    // comparison with "" prints what went wrong. The menu takes the place of the `%` in `around`.
    // The used names all start with "menu", so a test that gives this id to an outer menu must
    // give the file menu another one.
    std::string Load(std::string_view attributes, std::string_view around = "%", std::string_view id = "menu") {
        const std::string menu = "<FILE_SELECT_MENU id=\"" + std::string(id) + "\" directories=\"" + tree.Path() +
                                 "\" " + std::string(attributes) +
                                 " file_path_string_id=\"path\" file_name_string_id=\"name\"/>";
        std::string element(around);
        element.replace(element.find('%'), 1, menu);
        const bool loaded = CSkinTest::Load(R"(<STRING id="path"/><STRING id="name"/><WIDGET width="40" height="40">)" +
                                                element + "</WIDGET>",
                                            "", "menu.Popup;menu.Refresh;menu.selected_file_index;menu.item_selected");
        return loaded ? "" : GetReport();
    }

    std::string Text(const char* id) { return Get<DataModel::IConstCaptureString>(id).GetValue(); }

    CTemporaryFolder tree;
};

TEST_F(FileMenus, FoldersBecomeSubMenusAndOnlyFilesOfTheGivenTypesItems) {
    // Endings are matched by case, so "*.wav" leaves out "kick.WAV". "*.*" also takes "readme",
    // which has no dot, and lists the same as no filter at all. Files that start with a dot are
    // left out while such folders stay, and a folder is shown even when nothing in it passes. The
    // link back to the top gives an empty sub-menu.
    const struct {
        const char* attributes;
        const char* tree;
    } cases[] = {
        {R"(file_types="*.preset;*.wav")", ".cache [], Bass [loop [], One, Two], Lead.x [], kick"},
        {R"(file_types="*.wav;*.*;*.aif")", ".cache [], Bass [loop [], One, Two], Lead.x [notes], kick, kick, readme"},
        {"", ".cache [], Bass [loop [], One, Two], Lead.x [notes], kick, kick, readme"},
    };
    for (const auto& [attributes, expected] : cases) {
        ASSERT_EQ(Load(attributes), "") << attributes;
        PopUp();
        EXPECT_EQ(menus.GetShown().back(), expected) << attributes;
    }
}

TEST_F(FileMenus, ASubMenusCheckMarkMayFollowAnObjectThatOnlyItNames) {
    // The other menu stands after the one that refers to it, and no list of used names mentions
    // its index.
    const std::string other = R"(<FILE_SELECT_MENU id="other" directories=")" + tree.Path() + R"("/>)";
    EXPECT_EQ(Load(R"(name="Files" checked_param_id="other.selected_file_index")",
                   R"(<POPUP_MENU id="popup">%</POPUP_MENU>)" + other),
              "");
}

TEST_F(FileMenus, AChoiceWritesPathNameAndIndexAndTheIndexChoosesToo) {
    // With the tree as root, the path that is written starts below it: "Bass/Two.preset".
    ASSERT_EQ(Load(R"(file_types="*.preset;*.wav" root_path=")" + tree.Path() + R"(")"), "");
    CEventCounter choices(Get<Core::IEventProvider>("menu.item_selected"));
    EXPECT_EQ(Value("menu.selected_file_index"), -1);

    menus.Choose({"Bass", "Two"});
    PopUp();
    // The files are numbered in the order of the menu, through the folders: One is 0, Two is 1 and
    // kick is 2.
    EXPECT_EQ(std::tuple(Text("path"), Text("name"), Value("menu.selected_file_index"), choices.Take()),
              std::tuple("Bass/Two.preset", "Two", 1, 1));

    // The index is cut to 2, which chooses "kick" just as a click would, with its strings and its
    // event.
    Param("menu.selected_file_index").SetValue(2.9);
    EXPECT_EQ(std::tuple(Text("path"), Text("name"), choices.Take()), std::tuple("kick.wav", "kick", 1));

    // Index 2 no longer exists after the listing, so the choice falls back to the last file, index
    // 1, and is announced again.
    std::filesystem::remove(tree.Path("kick.wav"));
    Get<DataModel::Objects::IConstAction>("menu.Refresh").Execute();
    EXPECT_EQ(std::tuple(Text("path"), Value("menu.selected_file_index"), choices.Take()),
              std::tuple("Bass/Two.preset", 1, 1));
}

TEST_F(FileMenus, AListenerMayListTheFoldersAgainInTheMiddleOfAChoice) {
    ASSERT_EQ(Load(R"(file_types="*.preset")"), "");
    auto& refresh = Get<DataModel::Objects::IConstAction>("menu.Refresh");
    // The path is written before the name, so this listener replaces the list while the choice is
    // still being carried out. The name must nevertheless come from the file that was chosen.
    Core::CConnection relist(Get<DataModel::IConstCaptureString>("path").GetValueChangedEvent(), [&] {
        WriteFile(tree.Path("Bass/Three.preset"), "x");
        refresh.Execute();
    });
    menus.Choose({"Bass", "One"});
    PopUp();
    EXPECT_EQ(Text("name"), "One");
    // Opens without a choice, to show that the listing made by the listener has taken effect.
    PopUp();
    EXPECT_EQ(menus.GetShown().back(), ".cache [], Bass [loop [], One, Three, Two], Lead.x []");
}

TEST_F(FileMenus, LinksThatLoopAndFoldersOfManyFilesEndTheListingAtItsBounds) {
    // The links lead to "Bass" itself, so following them would multiply the folders by five at
    // each level.
    for (const char* link : {"l1", "l2", "l3", "l4", "l5"})
        std::filesystem::create_directory_symlink(".", tree.Path(std::string("Bass/") + link));
    // 50 files more than the 10,000 entries that are listed.
    for (int index = 0; index < 10'050; ++index)
        WriteFile(tree.Path("Many/" + std::to_string(index) + ".wav"), "");
    ASSERT_EQ(Load(R"(file_types="*.wav")"), "");
    PopUp();
    // The names are sorted as text: 0, 1, 10, 100, 1000, 10000 and so on. The first 128 of them
    // end with 1067, which gives the first range its title.
    const std::string& shown = menus.GetShown().back();
    // A folder of more files than fit in a menu lists them in ranges, as long lists of presets are.
    EXPECT_TRUE(shown.starts_with(
        ".cache [], Bass [l1 [], l2 [], l3 [], l4 [], l5 [], loop []], Lead.x [], Many [0 - 1067 [0, 1, 10, "))
        << shown.substr(0, 200);
    EXPECT_TRUE(shown.ends_with("], ((Only the first 10000 entries are listed))")) << shown.substr(shown.size() - 200);
    EXPECT_EQ(Value("menu.selected_file_index"), -1);
    // Indexes start at 0, so 10,000 entries allow 9999 at most.
    EXPECT_LT(Get<DataModel::IConstCaptureParam>("menu.selected_file_index").GetInfo().GetMax(), 10'000);
    menus.Choose({"Many", "0 - 1067", "10"});
    PopUp();
    EXPECT_EQ(Text("name"), "10");
}

TEST_F(FileMenus, InsideAMenuItIsASubMenuThatTakesNoItems) {
    // The outer menu has the id "menu" here, so `PopUp` opens that one, and the file menu appears
    // in it under its name.
    ASSERT_EQ(Load(R"(name="Presets" file_types="*.wav")",
                   R"(<POPUP_MENU id="menu"><MENU_ITEM name="First"/>%</POPUP_MENU>)", "files"),
              "");
    PopUp();
    EXPECT_EQ(menus.GetShown().back(), "First, Presets [.cache [], Bass [loop []], Lead.x [], kick]");

    // Calls the fixture's plain `Load`, as the one of this class would build a file menu of its
    // own around the text.
    EXPECT_FALSE(CSkinTest::Load(R"(<FILE_SELECT_MENU><MENU_ITEM name="No"/></FILE_SELECT_MENU>)"));
    EXPECT_TRUE(Reports("Cannot instantiate a menu item outside of a menu")) << GetReport();
}

} // namespace
} // namespace Quarx::Testing
