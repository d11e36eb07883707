/*
 * Follows the core from its connection to a host adapter until after Shutdown, and checks what the
 * editor is given meanwhile. The tests either build the core by hand with timers they tick
 * themselves, or use a whole test instance, once with the core's own thread. Shutdown is the
 * turning point: it has to stop the timers and take back what the editor and the custom properties
 * were lent, while the objects themselves can still be read.
 */
#include "tests/plugin/CoreTest.h"

#include <gmock/gmock.h>

#include <cstring>
#include <latch>

namespace Quarx::Audio::Plugin {
namespace {

using Lifecycle = CCoreTest;

TEST_F(Lifecycle, TheAdaptersParametersRuleFromConnectionToShutdown) {
    // Declared before the core, which receives its address, so that it is destroyed after the
    // core.
    CManualTimerProvider timers;
    CAudioPluginInternals core(MakeTestDescriptor(), &timers);
    auto& gui = dynamic_cast<CTestGUI&>(*core.GetGUI());
    const auto& seen = dynamic_cast<CTestFilter&>(core.GetFilter()).GetSeen();
    core.GetInputParams()[1].SetValue(0.5);
    {
        // These parameters live only in this block, so Shutdown has to come before its end.
        // Connecting hands them the core's 0.5, and from then on they lead. Shutdown carries their
        // last value, 2, back into the core's own parameters.
        CInputParams inputs(core.GetInputParamInfos());
        core.ConnectHostAdapter(&inputs, nullptr);
        EXPECT_EQ(inputs[1].GetValue(), 0.5);
        EXPECT_EQ(gui.connections.GetInputParams(), &inputs);
        EXPECT_EQ(gui.connections.GetOutputParams(), nullptr);
        EXPECT_THAT(timers.GetPeriods(), testing::ElementsAre(50, 100));

        inputs[1].SetValue(2);
        timers.Tick();
        EXPECT_EQ(seen.params[kGain], 2);
        core.Shutdown();
    }
    EXPECT_EQ(timers.GetTimerCount(), 0u);
    EXPECT_EQ(gui.connections.GetPluginState(), nullptr);
    EXPECT_EQ(core.GetInputParams()[1].GetValue(), 2);
}

TEST_F(Lifecycle, TheEditorIsGivenEveryServiceAndItsChangesReachTheHost) {
    // The descriptor holds only the addresses of these two, so they are declared before the
    // instance and outlive it.
    const CPackageInfo package("Maker", "Package", "Stereo");
    const DSP::CFilterProductInfo product("Maker", "Renamed", "2", "", "", 0);
    CAudioPluginDescriptor descriptor = MakeTestDescriptor();
    descriptor.packageInfo = &package;
    descriptor.productInfo = &product;
    descriptor.options.needsIdleCommand = true;
    CTestInstance instance(std::move(descriptor));

    // The record is nothing but pointers up to its options.
    const CGUIConnections& given = instance.GUI().connections;
    const auto* first = reinterpret_cast<const char*>(&given.productInfo);
    const auto* master =
        reinterpret_cast<const char*>(&dynamic_cast<const CGUIConnections&>(instance.Connections()).productInfo);
    // Steps through the record one pointer at a time, from productInfo up to the options, so a
    // pointer added between them is checked without a change here. Each must be set and equal to
    // the one in the core's record. A member of another kind in that range would break the walk.
    for (size_t offset = 0; first + offset < reinterpret_cast<const char*>(&given.options); offset += sizeof(void*)) {
        const void* const none = nullptr;
        EXPECT_NE(std::memcmp(first + offset, &none, sizeof none), 0) << offset / sizeof none;
        EXPECT_EQ(std::memcmp(first + offset, master + offset, sizeof none), 0) << offset / sizeof none;
    }
    EXPECT_TRUE(given.GetOptions().needsIdleCommand);
    // The name comes from the product information, the folders below from the package information,
    // which is why the two carry different names.
    EXPECT_STREQ(given.GetProductInfo()->GetName(), "Renamed");
    EXPECT_EQ(given.GetDataPath()->GetUserPresetsFolder(),
              m_folders.Root().Path("home/Documents/Maker/Package/Stereo/Presets/"));
    EXPECT_EQ(given.GetDataPath()->GetAboutSkinFile(), m_folders.Root().Path("data/About/about.xml"));

    CEventCounter changes(instance.Core().GetPluginChangedEvent());
    instance.GUI().stateChanged.Notify();
    EXPECT_EQ(changes.Take(), 1);

    instance.Core().Shutdown();
    EXPECT_EQ(given.GetOptions(), CAudioPluginOptions());
}

TEST_F(Lifecycle, TheEditorOpensVisibleInItsParent) {
    CTestInstance instance;
    IPluginEditor& editor = *instance.Plugin().GetEditor();
    EXPECT_FALSE(editor.Open(nullptr));
    EXPECT_FALSE(instance.GUI().isVisible);

    // The address of the instance merely serves as a parent that is not null; a null one was
    // refused above and left the editor hidden.
    EXPECT_TRUE(editor.Open(reinterpret_cast<GUI::NativeViewHandle>(&instance)));
    EXPECT_TRUE(instance.GUI().isVisible);
    editor.Close();
    EXPECT_EQ(instance.GUI().parent, nullptr);
}

TEST_F(Lifecycle, ShutdownCutsCustomPropertiesFromThePreferences) {
    CTestInstance instance;
    // The reference is used again after Shutdown, which must leave the property alive and change
    // only its value.
    auto& property = instance.Connections().GetInputCustomProperties()->GetAt(0);
    CTestPropertyValue value(1);
    value.hasPreferences = true;
    property.SetValue(value);

    instance.Core().Shutdown();
    EXPECT_FALSE(CTestPropertyValue::From(*property.CreateValue()).hasPreferences);
}

TEST_F(Lifecycle, TheIdleStepRunsOnAThreadOfItsOwn) {
    // Declared before the instance and the listener, so it outlives the thread that counts it
    // down.
    std::latch published(1);
    CTestInstance instance(MakeTestDescriptor(), CTestInstance::ETimers::kOwnThread);
    std::atomic<bool> isAnnounced = false;
    const Core::CConnection listener(instance.Connections().GetOutputCurves()->GetAt(0).GetValueChangedEvent(), [&] {
        // The event can come more than once, and a latch must not be counted below zero, so the
        // exchange lets only the first match through. Element 1 is the output curve.
        if (ReadOutputObjects(instance)[1] == 5 && !isAnnounced.exchange(true))
            published.count_down();
    });
    SetObjects(instance, 5);
    published.wait();
}

TEST(PluginDataPath, LiesBesideTheFolderOfTheCode) {
    EXPECT_EQ(GetPluginDataPath().GetString(), BuildPath("Resources/"));
}

} // namespace
} // namespace Quarx::Audio::Plugin
