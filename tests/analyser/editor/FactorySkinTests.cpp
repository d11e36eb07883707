#include "host-app/session/EditorWindow.h"
#include "platform/system/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "tests/support/analyser/StereoSignal.h"
#include "tests/support/gui/ScriptedAlerts.h"
#include "tests/support/gui/ScriptedMenus.h"
#include "tests/support/gui/User.h"
#include "tests/support/main/TestFiles.h"

#include <gmock/gmock.h>

namespace Quarx::Testing {
namespace {

using namespace HostApp;

// Places in the factory skin.
constexpr Core::C2DPoint kPlotAtHardLeft{137, 280};
constexpr Core::C2DPoint kPlotAtHardRight{787, 280};
constexpr Core::C2DPoint kAttackKnob{133, 465};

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
