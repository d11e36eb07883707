#include "tests/SkinEngine/ui/SkinTest.h"
#include "tests/support/gui/ScriptedMenus.h"
#include "tests/support/system/RecordingOpener.h"

namespace Quarx::Testing {
namespace {

class PopupMenus : public CSkinTest {
protected:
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

    menus.Choose({"More", "Visit"});
    PopUp();
    ASSERT_EQ(menus.GetShown().size(), 1u);
    EXPECT_EQ(menus.GetShown()[0], "Plain, -, More [*Visit, Deeper [-]]");
    EXPECT_EQ(opener.launches.size(), 1u);
    EXPECT_EQ(choices.Take(), 1);
    EXPECT_EQ(Get<DataModel::Objects::IConstAction>("menu.Popup").GetInfo().GetName(), std::string("Show"));

    Param("mark").SetValue(0);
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
    EXPECT_EQ(report.find("outside of a menu", stray + 1), std::string::npos) << report;
    EXPECT_TRUE(Reports("Cannot instantiate a popup menu within another")) << GetReport();
    EXPECT_TRUE(Reports("missing: Unknown identifier (object does not exist).")) << GetReport();
}

} // namespace
} // namespace Quarx::Testing
