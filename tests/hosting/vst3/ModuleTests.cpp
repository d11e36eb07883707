/*
 * Loads a test module through the host and checks what it lists, how it describes the product, how
 * its objects are made and released, and how its parameters behave. The probe works both ways: its
 * settings shape the module's answers, and its journal and count of live objects show what the
 * host did. Settings are therefore made before the bundle is listed or loaded, and the journal is
 * read afterwards. The later tests drive the parameters through the processor, its adapter and the
 * component handler.
 */
#include "hosting/vst3/VST3ComponentHandler.h"
#include "tests/hosting/RecordedHostingLog.h"
#include "tests/hosting/vst3/TestModuleFixture.h"

#include <gmock/gmock.h>

#include <cstdlib>

using namespace Quarx;
using namespace Quarx::Audio::VST3Host;
using namespace Quarx::Testing::VST3;

namespace {

using VST3Module = CTestModuleTest;

} // namespace

TEST_F(VST3Module, ListsOnlyAudioClassesInTheFactorysOrderAndLeavesTheModuleAsItWas) {
    const auto classes = EnumerateVST3Bundle(bundle.GetPath().c_str());
    // An assertion, because the lines below index both entries.
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_EQ(classes[0].classId, kEffectClass);
    EXPECT_STREQ(classes[0].name, "Test Effect");
    EXPECT_EQ(classes[1].classId, kSecondEffectClass);
    // Listing enters the module once and leaves it once, so nothing stays loaded behind it.
    EXPECT_EQ(probe.Count("ModuleEntry"), 1);
    EXPECT_EQ(probe.Count("ModuleExit"), 1);
    EXPECT_TRUE(EnumerateVST3Bundle((bundle.GetPath() + "-missing").c_str()).empty());
}

// A class's name is a field of 64 bytes that the plug-in fills as it likes: it is read to its end at the most, and as
// UTF-8, with U+FFFD in place of each byte that begins no character.
TEST_F(VST3Module, ClassNamesAreReadWithinTheirFieldAsUTF8) {
    // 0xE9 would need two more bytes and 0xB5 cannot start a character, so each is replaced.
    // Sixty-four letters fill the field and leave no closing zero. In the last case the field ends
    // between the two bytes of a character, and the lone 0xC3 is replaced.
    const struct {
        std::string written;
        std::string read;
    } cases[] = {{"Caf\xE9 \xB5"
                  "s",
                  "Caf\xEF\xBF\xBD \xEF\xBF\xBDs"},
                 {"Gain \xC3", "Gain \xEF\xBF\xBD"},
                 {std::string(64, 'N'), std::string(64, 'N')},
                 {std::string(63, 'N') + "\xC3\xA9", std::string(63, 'N') + "\xEF\xBF\xBD"}};
    for (const auto& [written, read] : cases) {
        probe.settings.effectName = written;
        const auto classes = EnumerateVST3Bundle(bundle.GetPath().c_str());
        ASSERT_FALSE(classes.empty());
        EXPECT_EQ(std::string(classes[0].name.c_str()), read);
        const auto plugin = bundle.Load();
        ASSERT_TRUE(plugin);
        EXPECT_EQ(std::string(plugin->GetProductInfo().GetName()), read);
    }
}

TEST_F(VST3Module, AModuleThatRefusesToBeEnteredOffersNothing) {
    probe.settings.entryAnswer = false;
    EXPECT_TRUE(EnumerateVST3Bundle(bundle.GetPath().c_str()).empty());
    EXPECT_FALSE(bundle.Load());
    // A module that refused its entry must not be sent an exit.
    EXPECT_FALSE(probe.Saw("ModuleExit"));
}

TEST_F(VST3Module, TheProductIsDescribedByTheClassOrElseByTheFactory) {
    // Without the second factory interface the class has no vendor or version to give: the vendor
    // then comes from the factory and the version is empty.
    const struct {
        bool factory2;
        const char* manufacturer;
        const char* version;
    } cases[] = {{true, "Class Vendor", "1.2.3"}, {false, "Factory Vendor", ""}};
    for (const auto& [factory2, manufacturer, version] : cases) {
        probe.settings.factory2 = factory2;
        const auto plugin = bundle.Load();
        ASSERT_TRUE(plugin);
        const auto& info = plugin->GetProductInfo();
        EXPECT_STREQ(info.GetName(), "Test Effect");
        EXPECT_STREQ(info.GetManufacturer(), manufacturer);
        EXPECT_STREQ(info.GetCopyright(), manufacturer);
        EXPECT_STREQ(info.GetVersion(), version);
        EXPECT_EQ(info.GetCategory(), 10);
    }
}

TEST_F(VST3Module, ConnectsBothObjectsAndUnloadsEverythingAfterStoppingAndDeactivating) {
    auto plugin = bundle.Load();
    ASSERT_TRUE(plugin);
    plugin->GetAudioProcessor().Init(44100, {.maxBlockSize = 64});
    for (const char* step : {"initialize component", "initialize controller", "connect component", "connect controller",
                             "setComponentState", "host Drovik's VST3 Host"})
        EXPECT_TRUE(probe.Saw(step)) << step;

    // Cleared so that the comparison below sees only the steps of unloading.
    probe.journal.clear();
    plugin.reset();
    // The order matters: the objects are disconnected first, processing stops before the component
    // is deactivated, both happen before anything is terminated, and the module is left last.
    const std::vector<std::string> ending = {
        "disconnect controller", "disconnect component", "setProcessing 0", "setActive 0",
        "terminate controller",  "terminate component",  "ModuleExit"};
    EXPECT_EQ(probe.journal, ending);
    EXPECT_EQ(probe.liveObjects, 0);
}

TEST_F(VST3Module, TheControllerIsTheComponentItselfOrFoundInTheFactory) {
    probe.settings.singleObject = true;
    auto single = bundle.Load();
    ASSERT_TRUE(single);
    // The one object is initialised twice under the component's name, and no separate controller
    // appears in the journal.
    EXPECT_EQ(probe.Count("initialize component"), 2);
    EXPECT_FALSE(probe.Saw("initialize controller"));
    EXPECT_GT(single->GetAudioProcessor().GetParams().GetCount(), 0);
    // Released before the probe is reset, so that its last steps cannot land in the second half's
    // journal.
    single.reset();
    EXPECT_EQ(probe.liveObjects, 0);

    probe.Reset();
    probe.settings.hideControllerClass = true;
    auto found = bundle.Load();
    ASSERT_TRUE(found);
    EXPECT_TRUE(probe.Saw("initialize controller"));
}

TEST_F(VST3Module, TheFirstControllerThatCanBeMadeIsKept) {
    probe.settings.hideControllerClass = true;
    probe.settings.brokenControllerLast = true;
    const auto plugin = bundle.Load();
    ASSERT_TRUE(plugin);
    // Three parameters and five presets show that the working controller is in use and not the
    // broken one.
    EXPECT_EQ(plugin->GetAudioProcessor().GetParams().GetCount(), 3);
    EXPECT_EQ(plugin->GetPresets().GetCount(), 5);
}

// The largest 32-bit signed value, which the expected messages show as 2147483647.
constexpr Steinberg::int32 kHuge = 0x7fffffff;

// Nothing that the plug-in claims is taken as it stands: a count past its bound refuses the plug-in, quickly and with
// the reason, and all that was made of it is released.
TEST_F(VST3Module, APlugInThatClaimsTooMuchIsRefusedWithTheReason) {
    // Pointers to members let one loop inflate a different count in each case.
    const struct {
        Steinberg::int32 Settings::*count;
        const char* reason;
    } cases[] = {{&Settings::claimedBuses, "2147483647 audio inputs, more than the 256"},
                 {&Settings::claimedParameters, "2147483647 parameters, more than the 65536"},
                 {&Settings::programCount, "2147483647 programs in a list, more than the 65536"}};
    for (const auto& [count, reason] : cases) {
        SCOPED_TRACE(reason);
        // Puts the other counts back, so that only one claim is too large at a time.
        probe.Reset();
        probe.settings.*count = kHuge;
        const Testing::CRecordedHostingLog log;
        EXPECT_FALSE(bundle.Load());
        // The list has a single matcher, so exactly one line may be logged.
        EXPECT_THAT(log.GetLines(), testing::ElementsAre(testing::HasSubstr(reason)));
        EXPECT_TRUE(probe.Saw("terminate component"));
        EXPECT_EQ(probe.liveObjects, 0);
    }
}

TEST_F(VST3Module, AFactoryThatCountsTooManyClassesIsListedUpToTheBoundAndSaysSo) {
    probe.settings.claimedClasses = kHuge;
    const Testing::CRecordedHostingLog log;
    const auto classes = EnumerateVST3Bundle(bundle.GetPath().c_str());
    // Of the 4096 classes looked at, 4095 are listed, as a class that is not audio is left out.
    EXPECT_EQ(classes.size(), 4096u - 1);
    EXPECT_THAT(log.GetLines(), testing::ElementsAre(testing::HasSubstr(
                                    "the factory counts 2147483647 classes; only the first 4096 are looked at.")));
    // The inflated count limits only the listing; the plug-in itself still loads.
    EXPECT_TRUE(bundle.Load());
}

TEST_F(VST3Module, AComponentThatFailsToInitialiseIsTerminatedAndNothingIsLoaded) {
    probe.settings.initializeFails = true;
    EXPECT_FALSE(bundle.Load());
    // A component whose initialisation failed is still terminated, and the module's entries and
    // exits must balance.
    EXPECT_TRUE(probe.Saw("terminate component"));
    EXPECT_EQ(probe.liveObjects, 0);
    EXPECT_EQ(probe.Count("ModuleEntry"), probe.Count("ModuleExit"));
}

TEST_F(VST3Module, CaptureObjectsReachTheLastAutomatableParameter) {
    auto plugin = bundle.Load();
    ASSERT_TRUE(plugin);
    auto& params = plugin->GetAudioProcessor().GetParams();
    // Gain, Program (not automatable) and Bypass; Hidden comes after the last automatable one.
    ASSERT_EQ(params.GetCount(), 3);
    const struct {
        int index;
        const char* name;
        int type;
        double max;
    } cases[] = {{0, "Gain", 2, 2}, {1, "Program", 1, 1}, {2, "Bypass", 0, 1}};
    for (const auto& [index, name, type, max] : cases) {
        const auto& info = params[index].GetInfo();
        EXPECT_STREQ(info.GetName(), name);
        EXPECT_EQ(info.GetType(), type) << name;
        EXPECT_DOUBLE_EQ(info.GetMax(), max) << name;
    }
    EXPECT_STREQ(params[0].GetInfo().GetUnit(), "x");
    // Gain runs from 0 to 2, so 1.0 is its middle, and 1.5 maps to position 1.5 / 2 = 0.75.
    EXPECT_DOUBLE_EQ(params[0].GetValue(), 1.0);
    EXPECT_DOUBLE_EQ(params[0].GetInfo().GetDefault(), 1.0);
    EXPECT_DOUBLE_EQ(params[0].GetInfo().GetPositionMapper().ValueToPosition(1.5), 0.75);

    auto& adapter = plugin->GetProcessor().GetParamsAdapter();
    // The adapter counts Hidden too, so it has one parameter more than the list above. Program has
    // a place in that list, yet a search for automatable parameters answers -1 for it.
    EXPECT_EQ(adapter.GetParamCount(), 4);
    EXPECT_EQ(adapter.FindAutomatableIndex(kGain), 0);
    EXPECT_EQ(adapter.FindAutomatableIndex(kProgram), -1);
    EXPECT_EQ(adapter.FindAutomatableIndex(kHidden), -1);
}

TEST_F(VST3Module, TextsComeFromThePlugInOrFromTheDefaultFormat) {
    auto plugin = bundle.Load();
    ASSERT_TRUE(plugin);
    const auto& gain = plugin->GetAudioProcessor().GetParams()[0].GetInfo().GetValueToText();
    EXPECT_EQ(gain.GetText(1.5), "1.50 times");
    double value = 0;
    EXPECT_TRUE(gain.FromText("0.5", &value));
    EXPECT_DOUBLE_EQ(value, 0.5);
    // Text that cannot be read must leave the value alone, so the 0.5 from the call before is
    // still there.
    EXPECT_FALSE(gain.FromText("loud", &value));
    EXPECT_DOUBLE_EQ(value, 0.5);

    // The plug-in has no text for its bypass, which has two states.
    const auto& bypass = plugin->GetAudioProcessor().GetParams()[2].GetInfo().GetValueToText();
    EXPECT_EQ(bypass.GetText(1), "1");
}

TEST_F(VST3Module, SettingAValueTellsThePlugInAndNotifiesOnceEvenWhenThePlugInReportsItBack) {
    // With echo on, the plug-in reports each edit back to the host, which must not raise a second
    // event.
    for (const bool echo : {false, true}) {
        probe.settings.echoEdits = echo;
        auto plugin = bundle.Load();
        ASSERT_TRUE(plugin);
        auto& gain = plugin->GetAudioProcessor().GetParams()[0];
        int notified = 0;
        const Core::CConnection counter(gain.GetValueChangedEvent(), [&] { ++notified; });
        // Setting the value it already has is no change and raises nothing.
        gain.SetValue(1.0);
        EXPECT_EQ(notified, 0) << "the plug-in's value already";
        gain.SetValue(0.5);
        EXPECT_EQ(notified, 1) << echo;
        EXPECT_DOUBLE_EQ(gain.GetValue(), 0.5);
        // Setting through the processor changes the value without raising the parameter's event,
        // so the count stays at 1.
        plugin->GetAudioProcessor().SetParamValue(0, 1.5);
        EXPECT_EQ(notified, 1) << echo;
        EXPECT_DOUBLE_EQ(gain.GetValue(), 1.5);
    }
}

TEST_F(VST3Module, TheHandlerTakesTheControllersEditsUntilDetached) {
    auto plugin = bundle.Load();
    ASSERT_TRUE(plugin);
    auto& processor = plugin->GetProcessor();
    auto& adapter = processor.GetParamsAdapter();
    // A handler made by the test, over the plug-in's adapter, so that the test can call it as a
    // controller would.
    CVST3ComponentHandler handler(&adapter);
    auto& gain = processor.GetParams()[0];
    int changes = 0;
    int gestures = 0;
    const Core::CConnection changeCounter(gain.GetValueChangedEvent(), [&] { ++changes; });
    const Core::CConnection captureCounter(gain.GetCaptureEvent(), [&] { ++gestures; });

    EXPECT_EQ(handler.beginEdit(kGain), Steinberg::kResultOk);
    EXPECT_TRUE(gain.IsCaptured());
    handler.performEdit(kGain, 0.3);
    // Hidden has no entry among the listed parameters: its value is kept at index 3 of the
    // adapter, and neither counter moves.
    handler.performEdit(kHidden, 0.9);
    handler.beginEdit(kHidden);
    handler.endEdit(kGain);
    EXPECT_FALSE(gain.IsCaptured());
    EXPECT_EQ(changes, 1);
    // A gesture from beginEdit to endEdit counts once, not once for each end.
    EXPECT_EQ(gestures, 1);
    EXPECT_DOUBLE_EQ(adapter.GetNormalizedValue(0), 0.3);
    EXPECT_DOUBLE_EQ(adapter.GetNormalizedValue(3), 0.9) << "kept for the processor, told to nobody";
    EXPECT_EQ(handler.requestOpenEditor("editor"), Steinberg::kNotImplemented);

    handler.Detach();
    // After Detach the calls still answer kResultOk, so the controller sees no error, but the 0.7
    // is dropped and 0.3 remains.
    EXPECT_EQ(handler.performEdit(kGain, 0.7), Steinberg::kResultOk);
    EXPECT_EQ(handler.beginEdit(kGain), Steinberg::kResultOk);
    EXPECT_DOUBLE_EQ(adapter.GetNormalizedValue(0), 0.3);
    EXPECT_FALSE(gain.IsCaptured());
    EXPECT_EQ(changes, 1);
}

TEST_F(VST3Module, ADetachedParameterAnswersNothing) {
    auto plugin = bundle.Load();
    ASSERT_TRUE(plugin);
    auto& processor = plugin->GetProcessor();
    // The parameter objects stay after this and may still be called, though the plug-in's
    // interfaces behind them are gone.
    processor.ReleaseInterfaces();
    auto& gain = processor.GetParams()[0];
    // The value is not kept: reading it afterwards gives 0, not 1.5. The name is still there,
    // while turning values into text and back yields nothing.
    gain.SetValue(1.5);
    EXPECT_EQ(gain.GetValue(), 0);
    EXPECT_STREQ(gain.GetInfo().GetName(), "Gain");
    EXPECT_EQ(gain.GetInfo().GetValueToText().GetText(1), "");
    double value = 0;
    EXPECT_FALSE(gain.GetInfo().GetValueToText().FromText("1", &value));
}
