/*
 * Drives whole skins through a real window: each test writes markup, loads it, acts through
 * parameters or simulated input, and then checks the report, the pixels, the values or the event
 * counts. Most rely on the fixture's stage, whose skin is loaded again and again within a test, so
 * they also show that one load leaves nothing behind for the next. Effects that are put off, such
 * as state notifications and resizing, are read only after User::Settle. The last test needs no
 * window and checks how capture sources are joined into one gesture.
 */
#include "SkinEngine/parser/SkinBounds.h"
#include "foundation/serialization/IncrementalHistoryManager.h"
#include "foundation/serialization/MemDataObject.h"
#include "graphics/resources/ResourcesManager.h"
#include "platform/system/Clock.h"
#include "platform/ui/Window.h"
#include "tests/SkinEngine/ui/SkinTest.h"
#include "widgets/controls/Knobs.h"
#include "widgets/graphs/GUICurveViewer.h"

#include <sys/resource.h>
#include <sys/stat.h>

namespace Quarx::Testing {
namespace {

using namespace AppEngine;
using namespace DataModel::GUIWidgets;
using Core::C2DSize;
using SkinWindow = CSkinTest;

// With p at 0 the knob shows the first frame of the strip, which is red, and the skin is one frame
// large, 20 by 20. Several tests below count on both, and on p being persistent.
constexpr const char* kKnobSkin = R"(<PARAM id="p" max="1" persistent="true"/>
    <IMAGE_PARAM_KNOB param_id="p" image="strip.png" images_count="3" orientation="horizontal"/>)";

TEST_F(SkinWindow, ErrorsAreAllLoggedWhileTheRestIsBuilt) {
    // The string s exists but is no parameter, and missing does not exist at all, so the two
    // references fail with different messages. The valid WIDGET at the end shows that building
    // went on past the errors.
    const std::string broken = GetFolder().Write("broken.xml", R"(<SKIN><STRING id="s"/><TABLE_ROW/>
        <IMAGE_PARAM_KNOB param_id="s"/><PARAM_TEXT param_id="missing" width="1" height="1"/>
        <WIDGET width="70" height="30"/></SKIN>)");
    EXPECT_FALSE(LoadFile(broken));
    for (const char* error :
         {"Cannot TABLE_ROW element outside a TABLE element.", "s: Unknown parameter identifier (wrong object type).",
          "missing: Unknown identifier (object does not exist).", "Fatal error: skin parsing failed"})
        EXPECT_TRUE(Reports(error)) << GetReport();
    // A failed load still leaves the size that its elements came to, but no native object and no s
    // to look up.
    EXPECT_EQ(GetSkin().GetSize(), C2DSize(70, 31));
    EXPECT_FALSE(GetSkin().HasNativeObject() || GetSkin().IsLoaded() || Has("s"));

    // The report is empty again after a good load, so it holds nothing of the failed one before.
    EXPECT_TRUE(Load(kKnobSkin));
    EXPECT_EQ(GetReport(), "");
    EXPECT_EQ(PixelAt(5, 5), kRed);
}

// Each of these took the host down: read without end, waited for a writer for good, or ran out of memory.
TEST_F(SkinWindow, FilesAndScriptsFromAnywhereEndWithAMessage) {
    const Platform::CManualClock clock; // so that a slow machine does not pass the time budget first
    // A named pipe passes for a picture by its name, but opening it to read blocks until somebody
    // writes, which nobody does here.
    const std::string pipe = GetFolder().Path("pipe.png");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // The text starts at 16 characters and doubles: after 20 rounds it has exactly 16 MiB, which
    // is still allowed, and the next round is refused. The position 3:18 in the expected message
    // is where that addition starts.
    GetFolder().Write("grow.cxx", "string Grow() {\n    string text = \"xxxxxxxxxxxxxxxx\";\n"
                                  "    while (true) text += text;\n    return text;\n}\nstring grown = Grow();");
    GetFolder().Write("recurse.cxx", "int Recurse() {\n    return Recurse();\n}\nint depth = Recurse();");
    const struct {
        std::string elements;
        bool loads;
        std::string message;
    } cases[] = {
        // A picture that cannot be read is left out, as a missing one is.
        {R"(<IMAGE image="/dev/zero"/>)", true, ""},
        {R"(<IMAGE image="/dev/urandom"/>)", true, ""},
        {R"(<IMAGE image="pipe.png"/>)", true, ""},
        {R"(<INCLUDE file="pipe.png"/>)", false, "pipe.png: file is not a regular file"},
        {R"(<SCRIPT src="pipe.png"/>)", false, "script file '" + pipe + "' is not a regular file"},
        {R"(<SCRIPT src="grow.cxx"/>)", false,
         "Exception: The result would be longer than 16 MiB in " + GetFolder().Path("grow.cxx") + "(3:18)"},
        {R"(<SCRIPT src="recurse.cxx"/>)", false,
         "Script aborted: calls are nested more than 10000 deep in " + GetFolder().Path("recurse.cxx") + "(2:5)"},
    };
    // An empty message is found in any report, so for the three pictures only the result of the
    // load counts.
    for (const auto& [elements, loads, message] : cases) {
        EXPECT_EQ(Load(elements), loads) << elements << GetReport();
        EXPECT_TRUE(Reports(message.c_str())) << GetReport();
    }
}

// Runs that an event makes again and again would fill the log without end.
TEST_F(SkinWindow, WhatTheRunningSkinReportsIsLoggedOnceAKindAndNamesTheSkin) {
    const std::string script = GetFolder().Write("recurse.cxx", "void Recurse() {\n    Recurse();\n}\n");
    ASSERT_TRUE(Load(R"(<SCRIPT src="recurse.cxx"/>
        <PARAM id="p" max="1000" exposed="true" on_value_changed_script="Recurse();"/>
        <PARAM id="q" max="1000" exposed="true" on_value_changed_script="int[] a = {1}; a[2] = 0;"/>)"))
        << GetReport();
    const std::string skin = "Skin '" + GetFolder().Path("skin.xml") + "': ";
    // The values 1, 2 and 3 differ, so each call is a change and runs the script. Six failing runs
    // must leave two entries, one for the recursion and one for the index.
    for (int run = 1; run <= 3; ++run) {
        Param("p").SetValue(run);
        Param("q").SetValue(run);
    }
    std::vector<std::string> logged;
    for (const auto& message : GetSkin().GetMessageLog().GetMessages())
        logged.emplace_back(message.text.GetString());
    ASSERT_EQ(logged.size(), 2u) << testing::PrintToString(logged);
    EXPECT_EQ(logged[0], skin + "Error: Script aborted: calls are nested more than 10000 deep in " + script +
                             "(3:2), within void Recurse()");
    EXPECT_THAT(logged[1], testing::StartsWith(skin + "Exception: Index out of bounds"));

    // A run that fails at another place each time says something new each time.
    std::string lines = "void Fail(int n) {\n    int[] a = {1};\n";
    // Each value of n fails on a source line of its own, so setting q from 1 to 200 gives 200
    // different messages, twice what the log takes.
    for (int line = 1; line <= 200; ++line)
        lines += "    if (n == " + std::to_string(line) + ") a[2] = 0;\n";
    GetFolder().Write("fail.cxx", lines + "}\n");
    ASSERT_TRUE(Load(R"(<SCRIPT src="fail.cxx"/>
        <PARAM id="q" max="1000" exposed="true" on_value_changed_script="Fail(int(q));"/>)"))
        << GetReport();
    for (int run = 1; run <= 200; ++run)
        Param("q").SetValue(run);
    const auto& messages = GetSkin().GetMessageLog().GetMessages();
    // The one extra entry is the notice that ends the list: 100 messages and then the line that
    // says the rest is left out.
    ASSERT_EQ(messages.size(), AppEngine::SkinBounds::kMaxRunMessages + 1);
    EXPECT_EQ(messages.back().text.GetString(),
              skin + "it said more than 100 different things while it ran: the rest is not said");
}

TEST_F(SkinWindow, ElementsReportWhatIsWrongWithThem) {
    // The flag loads parts errors from warnings: a reference or font that cannot be resolved fails
    // the load, while an unconnected control or an unknown cursor is only told and the skin still
    // opens.
    const struct {
        const char* element;
        bool loads;
        const char* message;
    } cases[] = {
        {"<PARAM_TEXT/>", false, " : Unknown identifier (object does not exist)."},
        {R"(<TOOLTIP string_id=""/>)", false, " : Unknown identifier (object does not exist)."},
        {"<LOAD_FONT/>", false, "Cannot load font. \"file\" attribute missing."},
        {R"(<LOAD_FONT file="/none.ttf"/>)", false, "Could not load font /none.ttf"},
        {R"(<ROW id="a"/><ROW id="a"/><PARAM_TEXT param_id="a.flex"/>)", false, "a.flex"},
        {"<GRID/>", true, "GRID, not connected to any parameter information (x or y)"},
        {"<XY_PARAM_PAD/>", true, "XY_PARAM_PAD, not connected to any parameter (x or y)"},
        {"<XYZ_PARAM_SCRATCH_PAD/>", true, "XYZ_PARAM_SCRATCH_PAD, not connected to any parameter (x, y or z)"},
        {R"(<WIDGET cursor="system::Hand"/>)", true, "'Hand': unknown system cursor."},
        {R"(<WIDGET cursor="/a.png"/>)", true, "'/a.png': could not load cursor."},
    };
    for (const auto& [element, loads, message] : cases) {
        EXPECT_EQ(Load(element), loads) << element;
        EXPECT_TRUE(Reports(message)) << GetReport();
    }
    // The same element was told about in the table above, so the empty report comes from
    // show_warnings alone. The size shows that the element is still built.
    EXPECT_TRUE(Load("<GRID/>", R"(show_warnings="false")"));
    EXPECT_EQ(GetReport(), "");
    EXPECT_EQ(GetSkin().GetSize(), C2DSize(20, 20));
}

// As many as repeats may make, each added and placed as fast as the first. The sanitizers' builds, ten times slower
// and larger, make a tenth, which still shows a fault of memory.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kManyWidgets = 20'000;
#else
constexpr int kManyWidgets = 200'000;
#endif

TEST_F(SkinWindow, OpensASkinOfAsManyWidgetsAsRepeatsMayMake) {
    const std::string count = std::to_string(kManyWidgets);
    ASSERT_TRUE(Load(R"(<REPEAT count=")" + count + R"("><WIDGET width="1" height="1"/></REPEAT>)")) << GetReport();
    // The light widgets live inside one native child, so they are counted from its root. A
    // successful load alone would not show that every repeat made its widget.
    const auto& host = dynamic_cast<GUI::CLightWidgetAdapter&>(*GetNativeChildren().at(0));
    int made = 0;
    for ([[maybe_unused]] const GUI::ILightWidget& widget : GUI::CLightChildren(*host.GetRootLightWidget()))
        ++made;
    EXPECT_EQ(made, kManyWidgets);
}

TEST_F(SkinWindow, ASizeThatNoEditorCanHaveIsCutWithAWarning) {
    // Two limits apply, 32767 pixels a side and 16777216 in all. 40000 by 100 is cut only in its
    // width, as 32767 * 100 is within the total. 16000 by 4000 keeps both sides legal but has
    // 64000000 pixels, so it shrinks in its proportion of 4 to 1 to 8192 by 2048, which is exactly
    // 16777216.
    const struct {
        const char* widget;
        C2DSize size;
    } cases[] = {{R"(<WIDGET width="40000" height="100"/>)", {32767, 100}},
                 {R"(<WIDGET width="70000" height="70000"/>)", {4096, 4096}},
                 {R"(<WIDGET width="32767" height="32767"/>)", {4096, 4096}},
                 {R"(<WIDGET width="16000" height="4000"/>)", {8192, 2048}}};
    for (const auto& [widget, size] : cases) {
        EXPECT_TRUE(Load(widget)) << widget;
        EXPECT_EQ(GetSkin().GetSize(), size);
        const std::string told = std::to_string(size.width) + " by " + std::to_string(size.height) +
                                 ", as an editor may have at most 32767 pixels a side and 16777216 in all";
        EXPECT_TRUE(Reports(told.c_str())) << GetReport();
    }
    // The longest side allowed, with 9830100 pixels in all, is within both limits and must pass
    // without a warning.
    EXPECT_TRUE(Load(R"(<WIDGET width="32767" height="300"/>)"));
    EXPECT_EQ(GetReport(), "");

    // A script that grows the content grows the editor only up to its bound.
    ASSERT_TRUE(Load(R"(<WIDGET id="w" width="10" height="10"/>)", "", "w.*")) << GetReport();
    // Each value is legal as a side, but together they pass the total, so the editor ends at 4096
    // by 4096. Its size is read after the events have settled.
    Param("w.width").SetValue(32767);
    Param("w.height").SetValue(32767);
    User::Settle();
    EXPECT_EQ(GetSkin().GetSize(), C2DSize(4096, 4096));
}

TEST_F(SkinWindow, ATranslucentWidgetLargerThanABufferDrawsThroughOneOfWhatIsShown) {
    // A buffer of a widget of 32767 by 32767 pixels would take 4 GiB.
    const auto pixelsWith = [this](int side) {
        const std::string extent = std::to_string(side);
        EXPECT_TRUE(Load(R"(<WIDGET opacity="0.5" width=")" + extent + R"(" height=")" + extent +
                             R"("><IMAGE image="strip.png"/></WIDGET>)",
                         R"(width="100" height="100")"))
            << GetReport();
        return GetPixels();
    };
    // The skin is fixed at 100 by 100, so a widget of 300 already covers it wholly, and the larger
    // one must give the very same pixels.
    const Pixels small = pixelsWith(300);
    // Two blank pictures would be equal too, so first make sure that the image shows and the
    // pixels are not all of one colour.
    EXPECT_NE(small, Pixels(small.size(), small.front()));
    EXPECT_EQ(pixelsWith(32767), small);
}

TEST_F(SkinWindow, A3DViewLargerThanABufferDrawsNothingAndTakesNoMemoryForIt) {
    // The system's drawing kept 3.2 GB of buffers for a view of 32767 by 32767 pixels. Each test runs in a process of
    // its own, so the peak of this one's memory is this test's.
    constexpr long kMaxKilobytes = 2L << 20;
    EXPECT_TRUE(Load(R"(<VIEW_3D width="32767" height="32767"/>)", R"(width="100" height="100")")) << GetReport();
    // Nothing drawn means one colour everywhere, whichever it is, so every pixel is compared with
    // the first.
    EXPECT_EQ(GetPixels(), Pixels(100 * 100, GetPixels().front()));
    // Linux gives ru_maxrss in kilobytes, so the bound of 2 << 20 is 2 GiB. It is a peak: memory
    // taken and given back during the load counts as well.
    rusage usage{};
    ASSERT_EQ(getrusage(RUSAGE_SELF, &usage), 0);
    EXPECT_LT(usage.ru_maxrss, kMaxKilobytes);
}

TEST_F(SkinWindow, APassThatStopsEarlyLeavesNothingForTheNext) {
    // The file is valid when it is first parsed and changes before it is loaded, so the load
    // cannot lean on what the earlier pass found.
    const std::string path = GetFolder().Write("changing.xml", "<SKIN/>");
    ASSERT_NE(GetSkin().PreParseSkin(path.c_str()), nullptr);
    // The text breaks off with a table, a row and a system widget still open, so the parser stops
    // in the middle of all three.
    GetFolder().Write("changing.xml", R"(<SKIN><TABLE><TABLE_ROW><WIDGET system_widget="true"><PARAM_TEXT/><)");
    EXPECT_FALSE(LoadFile(path));
    EXPECT_EQ(GetSkin().PreParseSkin(path.c_str()), nullptr);

    // A row alone must fail again. It would pass if the table left open by the broken file still
    // counted as its parent.
    EXPECT_FALSE(Load("<TABLE_ROW/>"));
    EXPECT_TRUE(Load(kKnobSkin)) << GetReport();
    EXPECT_EQ(GetSkin().GetSize(), C2DSize(20, 20));
}

TEST_F(SkinWindow, EveryElementLoadsDrawsAndEndsOnThePlaceholders) {
    const std::string everything = ReadFile(SourcePath("tests/SkinEngine/ui/every-widget.inc"));
    for (const char* mode : {R"(light_mode="false")", R"(refresh_priority="high")"}) {
        // The model is emptied and given the action run before each load, so both modes start from
        // the same state and the markup finds the action while it is built.
        Unload();
        GetSkin().GetSkinModel().AddConstAction("run", new DataModel::Objects::CAction, nullptr, true);
        ASSERT_TRUE(Load(everything,
                         R"(layout_type="row" reflow="true" width="600" text_color="#FFFFFF" )" + std::string(mode),
                         "knob.*;graph.*;xy.*;pad.*;table.*;box.*;act.*;menu.*;files.*;view.*;rows.*"))
            << GetReport();
        EXPECT_EQ(GetReport(), "");
    }
    auto& knob = GetWidget<CGUIImageParamKnob>(0);
    auto& control = knob.GetControl();
    auto& viewer = GetWidget<CGUICurveViewer>(1).GetViewer();
    ISkinModel& model = GetSkin().GetSkinModel();
    // First the normal connection, then what takes its place: when the curve c is removed, the
    // viewer gets the model's null curve, so it never holds a pointer to an object that is gone.
    EXPECT_EQ(control.GetConnectedObject(), &Param("p"));
    model.RemoveObject("c");
    EXPECT_EQ(viewer.GetCurve(), &model.GetNullCurve());

    // The value differs from the default 1, so that the reset by DisconnectAll can be seen.
    Param("knob.opacity").SetValue(0.5);
    GetSkin().GetSkinUI().DisconnectAll();
    EXPECT_EQ(control.GetConnectedObject(), &model.GetNullParam());
    EXPECT_EQ(Value("knob.opacity"), 1);
    // The parameter no longer reaches the widget: setting it to 0 leaves the knob at 0.5, the last
    // opacity it got while connected.
    Param("knob.opacity").SetValue(0);
    EXPECT_EQ(knob.GetOpacity(), 0.5f);
}

TEST_F(SkinWindow, PersistentValuesSurviveClosingAFailedLoadAndAnotherWindow) {
    ASSERT_TRUE(Load(kKnobSkin));
    CEventCounter stateChanges(GetSkin().GetStateChangedEvent());
    Param("p").SetValue(0.5);
    // The change is not told at once but after the events have run, so the count is 0 before
    // Settle and 1 after it.
    EXPECT_EQ(stateChanges.Take(), 0);
    User::Settle();
    EXPECT_EQ(stateChanges.Take(), 1);

    Unload();
    // The state is saved after a load that failed. It must still hold the 0.5 set before, and
    // neither the failure nor the default of p may replace it.
    EXPECT_FALSE(Load(kKnobSkin + std::string("<PARAM_TEXT/>")));
    Serialization::CMemDataObject saved;
    ASSERT_TRUE(GetSkin().SerializeTo(saved));
    ASSERT_TRUE(Load(kKnobSkin));
    EXPECT_EQ(Value("p"), 0.5);

    auto other = std::make_unique<CGUISkinWindow>();
    // The state comes before ShowSkin, when the new window has no parameter p yet. It has to be
    // kept until the skin makes one.
    other->DeSerializeFrom(saved);
    ASSERT_TRUE(other->ShowSkin(*GetWindow().GetContentWidget(), GetFolder().Path("skin.xml").c_str(), false));
    auto* restored = GetSkinObject<DataModel::ICaptureParam>(other->GetSkinModel().GetObjects(), "p");
    EXPECT_EQ(restored->GetValue(), 0.5);
    // An empty state is not ignored: a persistent value that it lacks goes back to its default,
    // here from 0.5 to 0.
    other->DeSerializeFrom(Serialization::CMemDataObject());
    EXPECT_EQ(restored->GetValue(), 0);
    other.reset(); // with its notification still on the way
    User::Settle();
}

TEST_F(SkinWindow, ALaterLoadSeesFilesThatAppearedInBetween) {
    WriteImage("bar.png", {"RRR"});
    ASSERT_TRUE(Load(R"(<IMAGE image="bar.png"/>)"));
    EXPECT_EQ(GetSketch(), (Sketch{"RRR"}));
    // The mask is found by its name, bar_mask.png beside bar.png. White keeps a pixel and black
    // hides it, so the middle one shows the black background. The markup is the same in both
    // loads, so only a new look at the folder can find the mask.
    WriteImage("bar_mask.png", {"WKW"});
    ASSERT_TRUE(Load(R"(<IMAGE image="bar.png"/>)"));
    EXPECT_EQ(GetSketch(), (Sketch{"RKR"}));
}

TEST_F(SkinWindow, WindowsOpenAtOnceShareTheImagesTheyLoaded) {
    WriteImage("bar.png", {"RRR"});
    ASSERT_TRUE(Load(R"(<IMAGE image="bar.png"/>)"));
    // Both windows must be alive when the shares are counted, as each holds one: 1 for the cache,
    // 2 for the windows and 1 for the handle below make 4.
    auto other = std::make_unique<CGUISkinWindow>();
    ASSERT_TRUE(other->ShowSkin(*GetWindow().GetContentWidget(), GetFolder().Path("skin.xml").c_str(), false));

    // Held by the cache, by each window's image and by this handle: nothing was read twice.
    const std::unique_ptr<Graphics::ISharedImage> image(
        GUI::CResourcesManager::GetInstance().GetImages().GetImage(GetFolder().Path("bar.png").c_str(), nullptr));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetShareCount(), 4);
}

TEST_F(SkinWindow, OneDragIsOneEditAndOneUndoStep) {
    ASSERT_TRUE(Load(kKnobSkin));
    Serialization::CIncrementalHistoryManager history(&GetSkin());
    // The starting state is the first entry. The drag adds the second, which is why the count is 2
    // afterwards.
    history.StoreState();
    GetSkin().SetHistoryManager(&history);
    CEventCounter edits(GetSkin().GetEditedEvent());

    // Pressing and releasing without a move changes nothing, so it must not count as an edit.
    User::Click(At(10, 10));
    EXPECT_EQ(edits.Take(), 0);
    User::Drag(At(10, 10), At(100, 10));
    EXPECT_EQ(std::tuple(Value("p"), edits.Take(), history.GetEntryCount()), std::tuple(1., 1, 2));
    // Undo goes back to the first entry and keeps the second, so the count stays 2. It sets p
    // without raising an edit, or the owner would take the undo for a new change by the user.
    history.Undo();
    EXPECT_EQ(std::tuple(Value("p"), edits.Take(), history.GetEntryCount()), std::tuple(0., 0, 2));
    User::Drag(At(10, 10), At(100, 10));
    EXPECT_EQ(edits.Take(), 1);
}

TEST_F(SkinWindow, ARightClickOnTheBackgroundRunsTheSkinsActionOrTheOwners) {
    std::string ran;
    Core::CLambdaCommand fallback([&] { ran += "owner "; });
    GetSkin().SetDefaultRightClickAction(&fallback);
    const std::string path =
        GetFolder().Write("menu.xml", R"(<SKIN width="50" height="50" right_click_action="menu"/>)");
    // The early parse gives the exposure that the action menu is added with. This has to come
    // before LoadFile, so that right_click_action finds the action.
    const ISkinModelExposure* referenced = GetSkin().PreParseSkin(path.c_str());
    ASSERT_NE(referenced, nullptr);
    GetSkin().GetSkinModel().AddConstAction("menu", new DataModel::Objects::CAction("", [&] { ran += "skin "; }),
                                            referenced, true);
    ASSERT_TRUE(LoadFile(path)) << GetReport();
    // A left click at the same place must run neither action, so ran gets its first word from the
    // right click.
    User::Click(At(20, 20));
    User::Click(At(20, 20), User::EButton::Right);

    // This skin names no action of its own, so the owner's is run. Control with a left click has
    // to do the same as the right button.
    ASSERT_TRUE(Load("", R"(width="50" height="50")"));
    User::KeyDown("Control_L");
    User::Click(At(20, 20));
    User::KeyUp("Control_L");
    EXPECT_EQ(ran, "skin owner ");
}

TEST_F(SkinWindow, TheSkinSeesAndSetsTheWindow) {
    ASSERT_TRUE(Load("", R"(name="Night" window.opacity="50%")", "window.*"));
    EXPECT_STREQ(GetSkin().GetName(), "Night");
    EXPECT_EQ(std::pair(Value("window.loaded"), Value("window.opacity")), std::pair(1., 0.5));
    // The native alpha is not the opacity itself: 50% gives 145.5 / 255, about 0.57, while full
    // opacity gives exactly 1.
    EXPECT_NEAR(GetWindow().GetNativeWindow()->GetAlpha(), 145.5 / 255, 1e-6);
    Param("window.opacity").SetValue(1);
    EXPECT_EQ(GetWindow().GetNativeWindow()->GetAlpha(), 1);
    EXPECT_EQ(&Get<GUI::IWidget>("quarxUI.widget"), &GetSkin());
}

TEST_F(SkinWindow, TheModelThreadRunsOnEitherClock) {
    for (const char* priority : {"high", "low"}) {
        ASSERT_TRUE(Load("", R"(refresh_time_ms="10" refresh_priority=")" + std::string(priority) + "\""));
        EXPECT_EQ(Get<Core::IRefreshTime>("quarxUI.model_thread").GetRefreshTime(), 10);
        bool ran = false;
        GetSkin().GetSkinModel().GetThreadInvoker()->Invoke(new Core::CLambdaCommand([&] { ran = true; }), true);
        // The command writes to the local variable ran, so each round has to wait for it before
        // that variable goes out of scope.
        User::RunUntil([&] { return ran; });
    }
}

TEST(SkinData, ItsGestureSpansThoseOfItsSourcesEvenWhenOneIsRemovedMeanwhile) {
    CGUISkinData data(nullptr, nullptr);
    Core::CCapture first, second;
    // Adding second twice must count once: the single RemoveCaptureSource below has to be enough
    // to let go of it.
    for (Core::CCapture* source : {&first, &second, &second})
        data.AddCaptureSource(*source);
    CEventCounter began(data.GetCaptureEvent()), ended(data.GetReleaseEvent());

    // A release without a capture before it must raise no event and must not upset the count for
    // what follows.
    data.Release();
    first.Capture();
    second.Capture();
    // The sources overlap, so the gesture began once, with first, and goes on while second is
    // still captured.
    first.Release();
    EXPECT_EQ(std::pair(began.Take(), ended.Take()), std::pair(1, 0));
    // Removing the last source that is captured ends the gesture, as its own release can no longer
    // be heard.
    data.RemoveCaptureSource(second);
    EXPECT_EQ(ended.Take(), 1);

    first.Capture();
    // A removed source has no say any more, so its release leaves the gesture that first began.
    second.Release();
    EXPECT_TRUE(data.IsCaptured());
    // Clear drops a running gesture silently: the state is no longer captured, yet no release
    // event is raised.
    data.Clear();
    EXPECT_EQ(std::tuple(began.Take(), ended.Take(), data.IsCaptured()), std::tuple(1, 0, false));
}

} // namespace
} // namespace Quarx::Testing
