// Installed plug-ins of each format in a slot: a VST, VST3 bundles and an Audio Unit of the user's folder.
#include "hosting/action/PluginEditorWindow.h"
#include "hosting/au/AUPluginPropertyValue.h"
#include "hosting/vst3/VST3PluginPropertyValue.h"
#include "platform/au/ComponentManager.h"
#include "tests/hosting/action/HostingProduct.h"
#include "tests/hosting/au/bundles/TestBundles.h"

#include <gmock/gmock.h>

#include <string>

namespace Quarx::Testing {
namespace {

// The suite's tests are in four files.
using LoadAction = SHostingTest;

/// The first slot has loaded a plug-in whose name holds `name`, without an alert; copied and pasted into the second
/// slot, it is held there as a plug-in of its own format, under the same name.
template <class PropertyValue>
void ExpectLoadedAndPastedAsItsOwnFormat(SHostingTest& test, CEditedInstance& instance, const char* name) {
    ASSERT_THAT(test.TakeAlerts(), testing::IsEmpty());
    EXPECT_EQ(test.Value(instance, "slot1.loaded"), 1);
    const std::string loaded = test.Text(instance, "slot1.name");
    EXPECT_THAT(loaded, testing::HasSubstr(name));

    test.Choose(instance, "Slot1", {"Copy"});
    test.Choose(instance, "Slot2", {"Paste"});
    const auto* pasted = dynamic_cast<const PropertyValue*>(test.SlotValue(instance, 1));
    ASSERT_TRUE(pasted && pasted->GetPlugin());
    EXPECT_EQ(test.Text(instance, "slot2.name"), loaded);
}

TEST_F(LoadAction, AnInstalledPluginLoadsFromTheMenuAndItsParametersMap) {
    auto instance = Open();
    panels.Choose("/usr/lib/vst/3BandEQ-vst.so");
    Choose(*instance, "Slot1", {"Load VST..."});
    ASSERT_THAT(TakeAlerts(), testing::IsEmpty());
    EXPECT_EQ(Text(*instance, "slot1.name"), "3 Band EQ");
    EXPECT_EQ(Value(*instance, "slot1.loaded"), 1);
    ASSERT_TRUE(Window(*instance) && Window(*instance)->IsOpen());
    EXPECT_STREQ(Window(*instance)->GetTitle(), "Host - 3 Band EQ");

    const std::string menu = MenuOf(*instance, "Slot1");
    EXPECT_THAT(menu, testing::HasSubstr("Hide Editor, Bypass, "));
    EXPECT_THAT(menu,
                testing::HasSubstr("Params Map [Map All Params, Learn Mode (Off), Reset All Assignments, -, Low, Mid"));
    Choose(*instance, "Slot1", {"Params Map", "Low"});
    EXPECT_THAT(MapOf(*instance), testing::ElementsAre(Audio::PluginHost::CParamsMappingTable::PluginParamIndex(0, 0)));
    EXPECT_EQ(Text(*instance, "ctl.name0"), "Low");

    instance->Plugin().GetAudioProcessor().Init(44100, {.reset = true, .maxBlockSize = 256});
    EXPECT_EQ(Value(*instance, "slot1.loaded"), 1);
    Choose(*instance, "Slot1", {"No Plug-in"});
    EXPECT_EQ(Window(*instance), nullptr);
}

TEST_F(LoadAction, AnInstalledVST3PluginLoadsAndIsPastedAsOfItsOwnFormat) {
    auto instance = Open();
    panels.Choose("/usr/lib/vst3/ZamComp.vst3");
    ActionOf(*instance, "Slot1").LoadVST3Plugin();
    Tick();
    EXPECT_EQ(panels.GetShown().back().title, "Open VST3 Plug-In (32-bit)");
    ExpectLoadedAndPastedAsItsOwnFormat<Audio::VST3Host::CVST3PluginPropertyValue>(*this, *instance, "ZamComp");
}

TEST_F(LoadAction, APersonChoosesAVST3BundleInTheRealPanel) {
    auto instance = Open();
    // The panel starts in the system's VST3 folder. Typing finds the bundle there, and Return opens it.
    panels.LetAppearFor([] {
        User::Settle();
        User::Type("ZamComp.vst3");
        User::Stroke("Return");
    });
    ActionOf(*instance, "Slot1").LoadVST3Plugin();
    Tick();
    ASSERT_THAT(TakeAlerts(), testing::IsEmpty());
    EXPECT_EQ(Value(*instance, "slot1.loaded"), 1);
    EXPECT_THAT(Text(*instance, "slot1.name"), testing::HasSubstr("ZamComp"));
}

TEST_F(LoadAction, AnAudioUnitLoadsFromTheMenuAndIsPastedAsOfItsOwnFormat) {
    auto instance = Open();
    panels.Choose(AU::WriteBundle(Platform::AU::GetUserComponentsFolder(), "Gain",
                                  {{Platform::AU::kAudioUnitType_Effect, AU::kGainUnit, "Qtst: Gain"}}, "Gain"));
    Choose(*instance, "Slot1", {"Load AU..."});
    ExpectLoadedAndPastedAsItsOwnFormat<Audio::AUHost::CAUPluginPropertyValue>(*this, *instance, "Gain");
}

/// The frame of the loudest echo of a click at frame 0, through the processor, after the click itself.
int FindEcho(Audio::Plugin::IAudioProcessor& processor, int frames) {
    constexpr int kBlockFrames = 512;
    CTestBlock in(2, kBlockFrames);
    CTestBlock out(2, kBlockFrames);
    int echo = 0;
    float loudest = 0;
    for (int start = 0; start < frames; start += kBlockFrames) {
        in.At(0, 0) = in.At(1, 0) = start == 0 ? 1.0f : 0.0f;
        processor.Process({.inputs = &in.Streams(), .outputs = &out.Streams(), .frames = kBlockFrames});
        for (int frame = start == 0 ? 1 : 0; frame < kBlockFrames; ++frame) {
            if (std::fabs(out.At(0, frame)) > loudest) {
                loudest = std::fabs(out.At(0, frame));
                echo = start + frame;
            }
        }
    }
    return echo;
}

TEST_F(LoadAction, AnInstalledPluginIsToldTheProductsRateAndRendersInItsTime) {
    auto instance = Open();
    panels.Choose("/usr/lib/vst/ZamDelay-vst.so");
    Choose(*instance, "Slot1", {"Load VST..."});
    ASSERT_THAT(TakeAlerts(), testing::IsEmpty());
    // Its delay is a time, so the echo of a click comes that many seconds later, a number of frames at each rate.
    std::vector<double> seconds;
    for (const double rate : {44100.0, 96000.0, 22050.0}) {
        instance->Plugin().GetAudioProcessor().Init(rate, {.reset = true, .maxBlockSize = 512});
        Audio::Plugin::IAudioProcessor& hosted = SlotValue(*instance, 0)->GetPlugin()->Get()->GetAudioProcessor();
        seconds.push_back(FindEcho(hosted, static_cast<int>(rate / 2)) / rate);
    }
    EXPECT_GT(seconds[0], 0.01);
    EXPECT_NEAR(seconds[1], seconds[0], 0.001);
    EXPECT_NEAR(seconds[2], seconds[0], 0.001);
}

} // namespace
} // namespace Quarx::Testing
