#include "tests/SkinEngine/ui/SkinTest.h"

namespace Quarx::Testing {
namespace {

using Core::C2DSize;
using UICollections = CSkinTest;

/// Each item of c is a 10 by 10 button that steps c.count, which wraps from its largest value to 0, and a square of its
/// own colour; FOREACH gives a green square for each of them.
constexpr const char* kSkin = R"(<ROW>
      <IMAGE image="b.png" width="10" height="10" stretch="true"/>
      <COLLECTION id="c" count="2" max_count="3">
        <PARAM id="$item_id$.p" max="1"/>
        <LAYER_STACK><IMAGE image="r.png" width="10" height="10" stretch="true"/>
          <INVISIBLE_PARAM_BUTTON param_id="c.count" width="10" height="10"/></LAYER_STACK>
      </COLLECTION>
      <IMAGE image="b.png" width="10" height="10" stretch="true"/>
      <FOREACH collection_id="c"><IMAGE image="g.png" width="10" height="10" stretch="true"/></FOREACH>
    </ROW>
    <PARAM_TEXT id="outside" param_id="c[1].p" width="10" height="10" stretch="true"/>)";

TEST_F(UICollections, ItemsComeAndGoBetweenTheirNeighboursAndAForEachFollows) {
    ASSERT_TRUE(Load(kSkin, "", "c.count;outside.*")) << GetReport();
    EXPECT_EQ(GetSketch().front(), "BBBBBBBBBBRRRRRRRRRRRRRRRRRRRRBBBBBBBBBBGGGGGGGGGGGGGGGGGGGG");
    EXPECT_TRUE(Has("c[1].p"));

    Param("c.count").SetValue(3);
    User::Settle();
    EXPECT_EQ(GetSketch().front(), "BBBBBBBBBBRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRBBBBBBBBBBGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG");

    // A widget outside the item lets its object go with the item.
    Param("c.count").SetValue(1);
    User::Settle();
    EXPECT_FALSE(Has("c[1].p"));
    EXPECT_EQ(GetSketch().front().substr(0, 40), "BBBBBBBBBBRRRRRRRRRRBBBBBBBBBBGGGGGGGGGG");
}

TEST_F(UICollections, AButtonInsideAnItemMayRemoveThatItem) {
    ASSERT_TRUE(Load(kSkin, "", "c.count")) << GetReport();
    Param("c.count").SetValue(3);
    User::Settle();
    User::Click(At(35, 5)); // the last item's button: 3 wraps to 0
    User::Settle();
    EXPECT_EQ(Value("c.count"), 0);
    EXPECT_EQ(GetSketch().front().substr(0, 20), "BBBBBBBBBBBBBBBBBBBB");
}

TEST_F(UICollections, ItemsThatALinkRemovesLeaveNoWidgetsBehind) {
    ASSERT_TRUE(Load(R"(<PARAM id="n" max="3" default="1"/><PARAM_LINK from="n" to="c.count"/><STRING id="s"/>
        <COLLECTION id="c" count="3"><TEXT_EDIT_BOX string_id="s"/>
          <COLLECTION id="$item_id$.inner" count="1"><TEXT_EDIT_BOX string_id="s"/></COLLECTION></COLLECTION>)",
                     R"(light_mode="false")", "c.count"))
        << GetReport();
    EXPECT_EQ(Value("c.count"), 1);
    // The two boxes of item 0 stay once the removed items are freed.
    User::RunUntil([&] { return GetNativeChildren().size() == 2; });
}

TEST_F(UICollections, AnItemThatFailsToBuildIsReported) {
    // Only the prototype c[] finds its parameter.
    ASSERT_TRUE(
        Load(R"(<PARAM id="c[].missing"/><COLLECTION id="c"><PARAM_TEXT param_id="$item_id$.missing"/></COLLECTION>)",
             "", "c.count"))
        << GetReport();
    const size_t alerts = GetAlerts().GetShown().size();
    Param("c.count").SetValue(1);
    ASSERT_EQ(GetAlerts().GetShown().size(), alerts + 1);
    EXPECT_NE(GetAlerts().GetShown().back().information.find("c[0].missing: Unknown identifier"), std::string::npos)
        << GetAlerts().GetShown().back().information;
}

} // namespace
} // namespace Quarx::Testing
