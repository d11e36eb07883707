/*
 * Loads skins with 3D views and checks them by the colour of single pixels, by parameter values
 * and by the report. The drawing tests set a parameter, let the events settle and then read the
 * pixels again. The tests at the end load misplaced or incomplete objects and check which errors
 * are told.
 */
#include "foundation/serialization/MemDataObject.h"
#include "tests/SkinEngine/ui/SkinTest.h"

namespace Quarx::Testing {
namespace {

using Scene = CSkinTest;

// The surface has z_default 1, the top of its range, so it shows high_color, blue. The square
// reaches only 0.1 to each side of the centre: pixel 30, 30 shows it, while pixel 5, 30 shows the
// surface or the black behind.
constexpr const char* kScene = R"(<SURFACE id="f" x_max="1" y_max="1" z_max="1" z_default="1"/>
    <VIEW_3D id="view" width="60" height="60" persistent_viewpoint="true" transform.rx="90">
      <COLOR_SURFACE_3D id="field" surface_id="f" low_color="#FF0000" high_color="#0000FF" x_position="-0.5"
                        y_position="-0.5"/>
      <GL_OBJECT_3D id="square" render_script="glColor3f(0, 1, 0); glRectf(-0.1, -0.1, 0.1, 0.1);"
                    z_position="1.5"/>
    </VIEW_3D>)";

TEST_F(Scene, AViewDrawsItsObjectsAndItsPersistentCameraSurvivesTheState) {
    ASSERT_TRUE(Load(kScene, "", "field.visible;square.Invalidate")) << GetReport();
    EXPECT_EQ(Value("view.transform.rx"), 90);
    EXPECT_EQ(Value("view.transform.tz"), -2);
    EXPECT_EQ(PixelAt(5, 30), kBlack); // the surface is seen edge-on

    Param("view.transform.rx").SetValue(0);
    User::Settle();
    EXPECT_EQ(PixelAt(5, 30), kBlue);
    EXPECT_EQ(PixelAt(30, 30), kGreen);
    Param("field.visible").SetValue(0);
    User::Settle();
    EXPECT_EQ(PixelAt(5, 30), kBlack);
    EXPECT_EQ(PixelAt(30, 30), kGreen);

    // 45 differs from the 90 in the markup, so reading it after the reload proves that the saved
    // state won. The state is handed over while no skin is loaded, and the next load takes it up.
    Param("view.transform.rx").SetValue(45);
    Serialization::CMemDataObject saved;
    ASSERT_TRUE(GetSkin().SerializeTo(saved));
    Unload();
    GetSkin().DeSerializeFrom(saved);
    ASSERT_TRUE(Load(kScene)) << GetReport();
    EXPECT_FLOAT_EQ(Value("view.transform.rx"), 45);
}

TEST_F(Scene, TheDrawStyleOfASurfaceIsNamedFromOne) {
    ASSERT_TRUE(Load(kScene, "", "field.draw_style")) << GetReport();
    const auto& style = Param("field.draw_style").GetInfo().GetValueToText();
    EXPECT_EQ(Value("field.draw_style"), 2);
    EXPECT_EQ(style.GetText(1), "wireframe");
    EXPECT_EQ(style.GetText(2), "solid");
}

TEST_F(Scene, TheObjectsOfACollectionsItemGoWithIt) {
    ASSERT_TRUE(Load(R"(<SURFACE id="f" x_max="1" y_max="1" z_max="1" z_default="1"/>
        <VIEW_3D width="60" height="60"><COLLECTION id="c" count="1">
          <COLOR_SURFACE_3D surface_id="f" high_color="#0000FF" x_position="-0.5" y_position="-0.5"/>
        </COLLECTION></VIEW_3D>)",
                     "", "c.count"))
        << GetReport();
    EXPECT_EQ(PixelAt(30, 30), kBlue);
    // The view itself stays, so black here means that the item's surface left the scene. Going
    // back to 1 shows that a new item is drawn as the first was.
    Param("c.count").SetValue(0);
    User::Settle();
    EXPECT_EQ(PixelAt(30, 30), kBlack);
    Param("c.count").SetValue(1);
    User::Settle();
    EXPECT_EQ(PixelAt(30, 30), kBlue);
}

TEST_F(Scene, ObjectsNeedAViewAndAViewNoOther) {
    // All three errors come from one load, so building goes on after the first of them.
    EXPECT_FALSE(Load(R"(<GRID_3D/><VIEW_3D><GL_OBJECT_3D/><VIEW_3D/></VIEW_3D>)"));
    for (const char* error : {"Cannot create 3D Object outside of a 3D Viewer",
                              "Cannot instantiate a 3D viewer within another", "render_script attribute is empty"})
        EXPECT_TRUE(Reports(error)) << GetReport();
}

TEST_F(Scene, AScriptObjectLooksForItsViewFirst) {
    // This object lacks both a view and a script, but only the missing view may be told.
    EXPECT_FALSE(Load(R"(<GL_OBJECT_3D/>)"));
    EXPECT_TRUE(Reports("Cannot create 3D Object outside of a 3D Viewer")) << GetReport();
    EXPECT_FALSE(Reports("render_script attribute is empty")) << GetReport();
}

} // namespace
} // namespace Quarx::Testing
