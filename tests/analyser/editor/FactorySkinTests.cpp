#include "host-app/Instance.h"
#include "host-app/editor/EditorWindow.h"
#include "platform/robot/Robot.h"
#include "platform/system/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/analyser/editor/SentCopies.h"
#include "tests/support/GeometryPrinters.h"
#include "tests/support/allocation/AllocationCounter.h"
#include "tests/support/analyser/StereoSignal.h"
#include "tests/support/gui/HostileClipboardOwner.h"
#include "tests/support/gui/ScriptedAlerts.h"
#include "tests/support/gui/ScriptedMenus.h"
#include "tests/support/gui/User.h"
#include "tests/support/main/TestFiles.h"

#include <functional>
#include <glib.h>
#include <gmock/gmock.h>
#include <png.h>

namespace Quarx::Testing {
namespace {

using namespace HostApp;

// Places in the factory skin.
constexpr Core::C2DPoint kPlotAtHardLeft{137, 280};
constexpr Core::C2DPoint kPlotAtHardRight{787, 280};
constexpr Core::C2DPoint kAttackKnob{133, 465};
constexpr Core::C2DPoint kPeakResetKnob{289, 465};
/// The newest row of the history strip, where it shows hard left.
constexpr Core::C2DPoint kHistoryNowAtHardLeft{137, 395};

/// The attack's knob, its ring and its value.
constexpr Core::C2DRectangle kAttackControl{89, 437, 68, 71};

/// The text of the attack's value, below its knob.
constexpr Core::C2DRectangle kAttackValue{89, 494, 68, 14};
constexpr Core::C2DRectangle kPeakResetValue{245, 494, 68, 14};

/// What the factory skin shows as a reading, in the editor's coordinates.
constexpr Core::C2DRectangle kReadings[] = {
    {52, 56, 821, 342},  // the legend, the curves and their history
    {340, 10, 240, 26},  // the preset's name
    {6, 494, 610, 14},   // the values below the knobs
    {626, 438, 108, 68}, // the pan law and the track's slot
};

/// An image of the skin's folder, 0xAARRGGBB from the top row down.
struct SImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

SImage ReadSkinImage(const std::string& name) {
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    const std::string path = SourcePath("resources/Skins/default/" + name);
    EXPECT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << path;
    image.format = PNG_FORMAT_BGRA;
    SImage result = {static_cast<int>(image.width), static_cast<int>(image.height), {}};
    result.pixels.resize(image.width * image.height);
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, result.pixels.data(), 0, nullptr));
    return result;
}

/// Whether two colours differ in no channel by more than the rounding of a blend.
bool IsNear(uint32_t one, uint32_t other) {
    constexpr int kTolerance = 4;
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(int(one >> shift & 0xFF) - int(other >> shift & 0xFF)) > kTolerance)
            return false;
    }
    return true;
}

/// The colour of the pixel blended over the background.
uint32_t Blend(uint32_t pixel, uint32_t background) {
    const uint32_t alpha = pixel >> 24;
    uint32_t blended = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t channel = (pixel >> shift & 0xFF) * alpha + (background >> shift & 0xFF) * (0xFF - alpha);
        blended |= (channel / 0xFF) << shift;
    }
    return blended;
}

/// The top-left corners of the places where the screen shows the image over a background of the colour that its
/// corner has, row after row.
std::vector<Core::C2DPoint> FindImage(const std::vector<uint32_t>& screen, int screenWidth, const SImage& image) {
    constexpr uint32_t kVisible = 0x80;
    const auto matchesAt = [&](int left, int top) {
        const uint32_t background = screen[top * screenWidth + left];
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const uint32_t pixel = image.pixels[y * image.width + x];
                const uint32_t shown = screen[(top + y) * screenWidth + left + x];
                if (pixel >> 24 >= kVisible && !IsNear(shown, Blend(pixel, background)))
                    return false;
            }
        }
        return true;
    };
    std::vector<Core::C2DPoint> places;
    const int screenHeight = static_cast<int>(screen.size()) / screenWidth;
    for (int top = 0; top + image.height <= screenHeight; ++top) {
        for (int left = 0; left + image.width <= screenWidth; ++left) {
            if (matchesAt(left, top))
                places.push_back({left, top});
        }
    }
    return places;
}

/// The built bundle in the host's window.
struct FactorySkin : testing::Test {
    static constexpr int kBlockFrames = 480;

    User::ScreenPoint At(Core::C2DPoint point) const {
        return User::At(window.GetWindow().GetContentView(), point.x, point.y);
    }

    void Play(double position, int blocks) {
        const StereoSignal signal = PannedSine(PluginsFilters::EPanLaw::kPowerCosine, position, 0.8, kBlockFrames);
        const float* const inputs[] = {signal.left.data(), signal.right.data()};
        for (int block = 0; block < blocks; ++block)
            instance.Render(inputs, {}, kBlockFrames);
        // The skin's clocks count the ticks of one timer, which a leap of time fires only once.
        for (int tick = 0; tick < 5; ++tick) {
            clock.Advance(10);
            User::Settle();
        }
    }

    /// The block numbered `block` of a sound that moves across the field.
    void RenderMovingBlock(int block) {
        const StereoSignal signal =
            PannedSine(PluginsFilters::EPanLaw::kPowerCosine, std::sin(block * 0.05), 0.8, kBlockFrames);
        const float* const inputs[] = {signal.left.data(), signal.right.data()};
        instance.Render(inputs, {}, kBlockFrames);
    }

    /// Three seconds of that sound, a block and a tick of the timers every 10 ms, so that the curves and the history
    /// strip change in the same turns as well as in turns of their own; `settle` turns the loop after each.
    void PlayMovingSound(const std::function<void()>& settle = [] { User::Settle(); }) {
        for (int block = 0; block < 300; ++block) {
            RenderMovingBlock(block);
            clock.Advance(10);
            settle();
        }
    }

    /// The pixels of an area of the editor, row after row.
    std::vector<uint32_t> PixelsIn(const Core::C2DRectangle& area) const {
        const Platform::CView* content = window.GetWindow().GetContentView();
        const std::vector<uint32_t> all = User::PixelsOf(content);
        const int width = static_cast<int>(content->GetFrame().size.width);
        std::vector<uint32_t> pixels;
        for (int y = area.origin.y; y < area.origin.y + area.size.height; ++y) {
            const auto row = all.begin() + y * width + area.origin.x;
            pixels.insert(pixels.end(), row, row + area.size.width);
        }
        return pixels;
    }

    void TearDown() override {
        for (const Platform::AlertContent& alert : alerts.GetShown())
            ADD_FAILURE() << alert.message << '\n' << alert.information;
    }

    Platform::CManualClock clock;
    CScriptedAlerts alerts;
    CHost host{{.sampleRate = 48000, .bufferFrames = kBlockFrames, .hasGUI = Platform::CApplication::Load()}};
    CPlugIn plugIn{host, BuildPath("plug-ins/OrbalynMulti.dpm")};
    CInstance instance{plugIn};
    CEditorWindow window{instance, "Editor", 0};
};

TEST_F(FactorySkin, DrawsTheSoundWhereItSits) {
    EXPECT_EQ(instance.GetViewRect(), (Rect{0, 0, 520, 900}));
    const uint32_t empty = User::PixelAt(At(kPlotAtHardLeft));
    ASSERT_EQ(User::PixelAt(At(kPlotAtHardRight)), empty);

    Play(-1, 100);
    const uint32_t filled = User::PixelAt(At(kPlotAtHardLeft));
    EXPECT_NE(filled, empty);
    EXPECT_NE(User::PixelAt(At(kPlotAtHardRight)), filled);

    Play(1, 1000);
    EXPECT_NE(User::PixelAt(At(kPlotAtHardLeft)), filled);
    EXPECT_EQ(User::PixelAt(At(kPlotAtHardRight)), filled);
}

TEST_F(FactorySkin, EveryTracksWindowFillsItsCurveAndItsHistoryInAShadeOfItsOwn) {
    // A row of the history holds some 80 ms, and the strip fills from the newest row.
    for (int turn = 0; turn < 20; ++turn)
        Play(-1, 5);
    const uint32_t firstFill = User::PixelAt(At(kPlotAtHardLeft));
    const uint32_t firstHistory = User::PixelAt(At(kHistoryNowAtHardLeft));
    ASSERT_NE(firstHistory, User::PixelAt(At({kHistoryNowAtHardLeft.x, 326}))) << "the first track's history is drawn";
    CInstance second{plugIn};
    CEditorWindow secondWindow{second, "Second", 1};
    const StereoSignal signal = PannedSine(PluginsFilters::EPanLaw::kPowerCosine, -1, 0.8, kBlockFrames);
    const float* const inputs[] = {signal.left.data(), signal.right.data()};
    for (int turn = 0; turn < 20; ++turn) {
        for (int block = 0; block < 5; ++block)
            second.Render(inputs, {}, kBlockFrames);
        Play(-1, 5);
    }
    const auto inSecond = [&](Core::C2DPoint point) {
        return User::PixelAt(User::At(secondWindow.GetWindow().GetContentView(), point.x, point.y));
    };
    const uint32_t secondFill = inSecond(kPlotAtHardLeft);
    EXPECT_NE(secondFill, inSecond({20, 280})) << "the second track's curve is drawn";
    EXPECT_NE(secondFill, firstFill) << "the second track's own fill has the first's colour";
    const uint32_t secondHistory = inSecond(kHistoryNowAtHardLeft);
    EXPECT_NE(secondHistory, inSecond({kHistoryNowAtHardLeft.x, 326})) << "the second track's history is drawn";
    EXPECT_NE(secondHistory, firstHistory) << "the second track's history has the first's colour";
}

TEST_F(FactorySkin, APlayingEditorSendsOnlyTheAreasThatChange) {
    const Platform::UISize size = window.GetWindow().GetFrame().size;
    Play(0, 1);
    const CSentCopies sent;
    PlayMovingSound();
    int paints = 0;
    for (const SSentCopy& copy : sent.Get()) {
        paints += copy.width * copy.height > 0;
        EXPECT_LT(copy.width * copy.height, size.width * size.height / 2)
            << copy.x << ", " << copy.y << ": " << copy.width << " x " << copy.height;
    }
    EXPECT_GT(paints, 100);
}

TEST_F(FactorySkin, APlayingEditorPaintsStraightWhatARepaintOfTheWholeWindowShows) {
    const Platform::CView* content = window.GetWindow().GetContentView();
    Play(0, 1);
    // The plug-in draws in a window of its own inside the host's.
    Platform::CWindow* editor = nullptr;
    for (Platform::CWindow* other : Platform::CApplication::GetShared().GetWindows())
        if (other != &window.GetWindow() && other->IsVisible())
            editor = other;
    ASSERT_TRUE(editor);
    // Playing; then in a window that grew, whose screen the editor paints anew.
    const std::function<void()> changes[] = {[] {},
                                             [&] {
                                                 const Platform::UISize size = editor->GetFrame().size;
                                                 editor->SetContentSize({size.width + 40, size.height + 30});
                                                 User::Settle();
                                             }};
    for (const auto& change : changes) {
        change();
        const Platform::CWindow::SPaintCounts before = editor->GetPaintCounts();
        PlayMovingSound();
        const Platform::CWindow::SPaintCounts after = editor->GetPaintCounts();
        EXPECT_GT(after.straight, before.straight + 50);
        EXPECT_EQ(after.throughViews, before.throughViews) << "a tick walked the view tree";
        const std::vector<uint32_t> straight = User::PixelsNowOf(content);
        EXPECT_TRUE(straight == User::RepaintedPixelsOf(content))
            << "the straight paints left other pixels than a repaint gives";
        EXPECT_GT(editor->GetPaintCounts().throughViews, after.throughViews);
    }
}

TEST_F(FactorySkin, APlayingEditorWaitsForTheDisplayOnlyBeforeWritingABitmapThatItMayStillRead) {
    Play(0, 1);
    const CSentCopies sent;
    PlayMovingSound();
    // The loop waits for the display between the ticks, so that each bitmap is known to be taken before it is
    // written again; and copying several areas of one bitmap waits for none of them.
    EXPECT_GT(sent.Get().size(), 100u);
    EXPECT_EQ(sent.CountQuestions(), 0);
}

TEST_F(FactorySkin, APlayingEditorAsksAheadWhetherTheDisplayTookTheBitmapThatItWritesNext) {
    Play(0, 1);
    const CSentCopies sent;
    // The loop alone, which hears nothing from the display while it only paints.
    PlayMovingSound([] {
        while (g_main_context_iteration(nullptr, false)) {
        }
    });
    const auto copies = static_cast<int>(sent.Get().size());
    EXPECT_GT(copies, 100);
    // A display that stalls past the bound of a paint's wait leaves that question to Cairo.
    constexpr int kStalls = 2;
    EXPECT_LE(sent.CountQuestions() - sent.CountQuestionsAhead(), kStalls) << "Cairo had to ask itself";
    EXPECT_GT(sent.CountQuestionsAhead(), 0);
    EXPECT_LE(sent.CountQuestionsAhead(), copies / static_cast<int>(Platform::CWindow::kScreenBitmapsInTurn) + 1);
}

TEST_F(FactorySkin, ASteadyTickOfAPlayingEditorAllocatesNothing) {
    for (int block = 0; block < 200; ++block) {
        RenderMovingBlock(block);
        clock.Advance(10);
        User::Settle();
    }
    // The timers' own turn of the loop, after the display's events: the painting at its end waits for the next turn.
    size_t allocations = 0;
    for (int block = 200; block < 300; ++block) {
        RenderMovingBlock(block);
        User::Settle();
        clock.Advance(10);
        {
            const CAllocationCounter counter;
            g_main_context_iteration(nullptr, false);
            allocations += counter.Count();
        }
    }
    // Each tick takes about one new curve from the instance, into the copy of the last one.
    EXPECT_EQ(allocations, 0u);
}

TEST_F(FactorySkin, ADragReachesTheHostAsOneGesture) {
    const int32_t attack = instance.FindControl("Attack");
    const int32_t before = instance.GetControlValue(attack);
    std::string gesture;
    instance.SetRequestListener([&](const SHostRequest& request) {
        EXPECT_EQ(request.control, attack);
        gesture += request.code == SHostRequest::kTouch ? '<' : request.code == SHostRequest::kRelease ? '>' : 'v';
    });

    User::MoveTo(At(kAttackKnob));
    User::Press();
    for (const int distance : {10, 20, 30}) {
        User::MoveTo(At({kAttackKnob.x, kAttackKnob.y - distance}));
        Play(0, 1);
    }
    User::Release();
    Play(0, 1);
    instance.SetRequestListener({});

    EXPECT_THAT(gesture, testing::MatchesRegex("<vvv+>"));
    EXPECT_GT(instance.GetControlValue(attack), before);
}

TEST_F(FactorySkin, TheWheelTurnsTheKnobUnderThePointer) {
    const int32_t attack = instance.FindControl("Attack");
    const int32_t before = instance.GetControlValue(attack);
    User::Scroll(At(kAttackKnob), 3);
    Play(0, 1);
    const int32_t raised = instance.GetControlValue(attack);
    EXPECT_GT(raised, before);
    User::Scroll(At(kAttackKnob), -3);
    Play(0, 1);
    EXPECT_LT(instance.GetControlValue(attack), raised);
}

// At its default Max holds for ever; a notch up from there resets it every hop.
TEST_F(FactorySkin, ANotchOfTheWheelFromTheDefaultChangesTheTextOfTheValue) {
    User::MoveTo(At(kPeakResetKnob));
    Play(0, 1);
    const std::vector<uint32_t> atDefault = PixelsIn(kPeakResetValue);
    User::Scroll(At(kPeakResetKnob), 1);
    Play(0, 1);
    const int32_t peakReset = instance.FindControl("Peak Reset");
    ASSERT_NE(instance.GetControlValue(peakReset), instance.GetControlDefaultValue(peakReset));
    EXPECT_TRUE(PixelsIn(kPeakResetValue) != atDefault) << "the value shows the text of the default";
}

// The pointer gives the focus to what it enters; the keys then act on that control when the pointer has gone.
TEST_F(FactorySkin, TheFocusShowsAndTabMovesItToTheNextControl) {
    // Where nothing takes the focus.
    const Core::C2DPoint aside{450, 200};
    User::MoveTo(At(aside));
    Play(0, 1);
    const std::vector<uint32_t> unfocused = PixelsIn(kAttackControl);
    User::Click(At(kAttackKnob));
    User::MoveTo(At(aside));
    Play(0, 1);
    const std::vector<uint32_t> knobFocused = PixelsIn(kAttackControl);
    EXPECT_TRUE(knobFocused != unfocused) << "the focused knob looks as it did without the focus";

    User::Stroke("Tab");
    Play(0, 1);
    const std::vector<uint32_t> valueFocused = PixelsIn(kAttackControl);
    EXPECT_TRUE(valueFocused != knobFocused && valueFocused != unfocused) << "Tab left the focus on the knob";
    User::Stroke("Tab", "Shift_L");
    Play(0, 1);
    EXPECT_TRUE(PixelsIn(kAttackControl) == knobFocused) << "Shift+Tab did not go back to the knob";
}

TEST_F(FactorySkin, HomeAndEndTakeAFocusedKnobToTheEndsOfItsRange) {
    const int32_t attack = instance.FindControl("Attack");
    User::Click(At(kAttackKnob));
    for (const auto& [key, text] : {std::pair{"End", "1000 ms"}, {"Home", "0 ms"}}) {
        User::Stroke(key);
        Play(0, 1);
        EXPECT_EQ(instance.GetControlText(attack), text) << key;
    }
}

TEST_F(FactorySkin, EveryMIDIArrowTakesClicksOverItsWholeBox) {
    const SImage arrow = ReadSkinImage("midi.png");
    ASSERT_GE(arrow.width, 12);
    ASSERT_GE(arrow.height, 12);
    const Platform::CView* content = window.GetWindow().GetContentView();
    User::MoveTo(At({0, 0}));
    const std::vector<Core::C2DPoint> arrows = FindImage(User::PixelsOf(content), 900, arrow);
    ASSERT_EQ(arrows.size(), 12u) << "the header's and one beside each of the eleven parameters";

    const Core::C2DVector corners[] = {
        {1, 1}, {arrow.width - 2, 1}, {1, arrow.height - 2}, {arrow.width - 2, arrow.height - 2}};
    for (const Core::C2DPoint& place : arrows) {
        for (const Core::C2DVector& corner : corners) {
            CScriptedMenus menus;
            User::Click(At(place + corner));
            ASSERT_EQ(menus.GetShown().size(), 1u)
                << place.x << ", " << place.y << " + " << corner.dx << ", " << corner.dy;
            EXPECT_THAT(menus.GetShown()[0], testing::HasSubstr("MIDI"));
        }
    }
}

TEST_F(FactorySkin, TooltipsShowWhereTheyCoverNoReading) {
    const struct {
        const char* control;
        Core::C2DPoint at;
    } hovers[] = {
        {"a knob", kAttackKnob},     {"a value", {kAttackKnob.x, 500}}, {"a MIDI arrow", {147, 429}},
        {"the pan law", {680, 450}}, {"the track", {680, 494}},         {"a trigger", {800, 436}},
        {"the presets", {450, 23}},
    };
    for (const auto& [control, at] : hovers) {
        User::MoveTo(At({0, 0}));
        User::RunUntil([] { return !Platform::Robot::FindShownToolTip(); });
        User::MoveTo(At(at));
        User::RunUntil([] { return Platform::Robot::FindShownToolTip().has_value(); });
        const Platform::Robot::ScreenRect shown = Platform::Robot::FindShownToolTip().value();
        const Core::C2DRectangle tip(shown.x, shown.y, shown.width, shown.height);
        for (const Core::C2DRectangle& reading : kReadings) {
            const Core::C2DRectangle onScreen(At(reading.origin), Core::C2DSize(reading.size));
            EXPECT_TRUE(tip.Intersect(onScreen).IsEmpty())
                << control << ": " << testing::PrintToString(tip) << " covers " << testing::PrintToString(onScreen);
        }
    }
}

TEST_F(FactorySkin, TheValueBoxOpensOverTheValueItTakes) {
    const Core::C2DPoint valueCenter = At(kAttackValue.origin + Core::C2DVector(34, 7));
    const double screenHeight = Platform::CApplication::GetShared().GetScreenFrame().size.height;
    for (const Core::C2DPoint& clicked : {kAttackKnob, kAttackValue.origin + Core::C2DVector(3, 3)}) {
        User::Click(At(clicked), User::EButton::Left, 2);
        const Platform::CWindow* box = Platform::CApplication::GetShared().GetKeyWindow();
        ASSERT_TRUE(box && box != &window.GetWindow()) << testing::PrintToString(clicked);
        const Platform::UIRect frame = box->GetFrame();
        const double centerY = screenHeight - frame.origin.y - frame.size.height / 2;
        EXPECT_NEAR(frame.origin.x + frame.size.width / 2, valueCenter.x, 1) << testing::PrintToString(clicked);
        EXPECT_NEAR(centerY, valueCenter.y, 1) << testing::PrintToString(clicked);
        User::Stroke("Escape");
    }
}

// The program that holds the clipboard answers a paste into a value box late, with "25": after the bound of a read,
// or after the user typed on; either way the answer is dropped.
TEST_F(FactorySkin, AValueBoxDropsAPasteThatIsAnsweredLate) {
    const int32_t attack = instance.FindControl("Attack");
    const struct {
        const char* when;
        bool clockRuns;
        const char* typed;
        const char* result;
    } cases[] = {{"after the bound", true, "", "10 ms"}, {"after typing", false, "42", "42 ms"}};
    for (const auto& [when, clockRuns, typed, result] : cases) {
        CHostileOwner owner({"late", "text/plain;charset=utf-8"}, clockRuns ? &clock : nullptr);
        User::Click(At(kAttackKnob), User::EButton::Left, 2);
        ASSERT_NE(Platform::CApplication::GetShared().GetKeyWindow(), &window.GetWindow()) << when;
        User::Stroke("v", "Control_L");
        User::Type(typed);
        User::RunUntil([&] { return owner.HasAnswered(); });
        User::Settle();
        User::Stroke("Return");
        Play(0, 1);
        EXPECT_EQ(instance.GetControlText(attack), result) << when;
        EXPECT_FALSE(owner.WasStopped()) << when;
    }
}

TEST_F(FactorySkin, TheBundleHoldsWhatTheMainMenuOffers) {
    CScriptedMenus menus;
    User::Click(At(kPlotAtHardLeft), User::EButton::Right);
    ASSERT_EQ(menus.GetShown().size(), 1u);
    for (const char* items :
         {"Factory Presets [Default, ", "Preset Skin [Default, -", "User Manual", "Legal Information"})
        EXPECT_THAT(menus.GetShown()[0], testing::HasSubstr(items));
}

} // namespace
} // namespace Quarx::Testing
