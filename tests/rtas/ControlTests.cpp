/*
 * Checks the controls of an open instance from both sides: what the host sets, types and reads,
 * and what the core changes by itself. The Controls tests share a fixture whose recorded requests
 * show what goes back to the host, and whose rendered constant shows whether a gain arrived. The
 * last two tests stand apart and cover the cutting of texts and the layout of the page table.
 */
#include "analyser/filter/OrbalynMulti.h"
#include "rtas/RTASPluginControl.h"
#include "tests/rtas/LinkedProduct.h"

#include <gmock/gmock.h>

namespace Quarx::Testing {
namespace {

using testing::ElementsAre;
using enum CProbeFilter::EControl;

// The state's tests, of the same fixture, are in StateTests.cpp.
using Controls = SControlsTest;

TEST_F(Controls, DescribeTheirParameters) {
    const struct {
        int32_t control;
        const char* name;
        const char* text;
        int32_t steps;
    } cases[] = {{kBypass, "Bypass", "Off", 2}, {kGain, "Gain", "1.00 x", 1024}, {kMode, "Mode", "0", 5}};
    for (const auto& [control, name, text, steps] : cases) {
        EXPECT_EQ(instance.GetControlName(control), name);
        EXPECT_EQ(instance.GetControlText(control), text);
        EXPECT_EQ(instance.Ask<EntryGetControlSteps>(control), steps);
    }
    EXPECT_EQ(instance.GetControlCount(), kLevel);
    EXPECT_EQ(instance.GetControlName(kLevel), "OUT:Level");
    EXPECT_EQ(ReadText([&](StringPtr name) { return instance.process.GetControlName(kLevel, name, 12, 0); }), "Level");
}

TEST_F(Controls, HostValuesReachTheFilterWithoutComingBack) {
    instance.ListenToRequests();
    instance.SetControlValue(kGain, kMaxHostValue);
    // The top host value is a gain of 2. It may cause curve requests, but no touch and no set may
    // go back to the host.
    EXPECT_EQ(instance.RenderConstant(0.25f), 0.5f);
    EXPECT_THAT(instance.requests, testing::Each(testing::StartsWith("CURV")));

    instance.SetBypassed(true);
    EXPECT_TRUE(instance.core.IsBypassed());
    EXPECT_EQ(instance.RenderConstant(0.25f), 0.25f);
    instance.core.SetBypassed(false);
    EXPECT_FALSE(instance.IsBypassed());
}

TEST_F(Controls, AGestureOfTheCoreIsOneTouchOneSetAndOneRelease) {
    DataModel::ICaptureParam& gain = instance.GetParam(kGain);
    int changes = 0;
    const Core::CConnection connection(gain.GetValueChangedEvent(), [&] { ++changes; });
    instance.ListenToRequests();

    gain.Capture();
    // Neither the second capture nor the repeated value may add a request, and a single release
    // ends the gesture.
    gain.Capture();
    gain.SetValue(0.3);
    gain.SetValue(0.3);
    gain.Release();

    EXPECT_THAT(instance.requests, ElementsAre("TUCH CTRL 2", "SETV CTRL 2", "CURV CTRL 2", "RELS CTRL 2"));
    EXPECT_EQ(gain.GetValue(), 0.3) << "the echo must not round the value";
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(instance.GetControlText(kGain), "0.30 x");
}

TEST_F(Controls, TypedNonsenseIsRefused) {
    instance.SetControlText(kGain, "0.5 x");
    for (const char* text : {"loud", "", "nan"})
        EXPECT_THROW(instance.SetControlText(kGain, text), CHostError) << text;
    EXPECT_NEAR(instance.GetParam(kGain).GetValue(), 0.5, 1e-9);
}

TEST_F(Controls, TravelOverTheMappedRangeAndKeepTheirValueWhenItChanges) {
    // With the maximum lowered to 1 the host's whole travel covers gains from 0.5 to 1, so the
    // unchanged gain of 1 moves to the top.
    GetMapping(kGain).SetMax(1);
    EXPECT_EQ(instance.GetControlValue(kGain), kMaxHostValue);
    EXPECT_EQ(instance.GetParam(kGain).GetValue(), 1);
    instance.SetControlValue(kGain, 0);
    EXPECT_NEAR(instance.GetParam(kGain).GetValue(), 0.5, 1e-9);

    GetMapping(kBypass).SetMin(1);
    GetMapping(kBypass).SetMax(0);
    instance.SetBypassed(true);
    EXPECT_TRUE(instance.core.IsBypassed()) << "a reversed pedal must not reverse the host's switch";
}

TEST_F(Controls, StartAtTheUsersDefaultPreset) {
    instance.SetControlValue(kGain, kMaxHostValue);
    ASSERT_TRUE(instance.core.GetPresetsManager().SaveUserDefaultPreset());
    SOpenInstance second(plugIn);
    // Cleared at once so that later tests do not start from it; the second instance took the
    // preset over when it opened.
    instance.core.GetPresetsManager().ClearUserDefaultPreset();

    EXPECT_EQ(second.GetControlValue(kGain), kMaxHostValue);
    EXPECT_EQ(second.process.GetControl(kGain)->GetDefaultHostValue(), kMaxHostValue);
    EXPECT_EQ(second.RenderConstant(0.25f), 0.5f);
}

TEST(ControlText, IsCutToTheLength) {
    const struct {
        const char* source;
        int32_t length;
        const char* copy;
    } cases[] = {{"abcd", 4, "abcd"}, {"abcde", 4, "abc"}, {"abc", 0, ""}, {"abc", -3, ""}, {nullptr, 4, ""}};
    for (const auto& [source, length, copy] : cases) {
        std::vector<char> buffer(std::max(length, 0) + 1, '?');
        QuarxExt::RTASPlugin::CopyTextLimited(source, buffer.data(), length);
        EXPECT_STREQ(buffer.data(), copy);
    }
}

TEST(PageTable, ListsEightControlsOnEachPage) {
    SLinkedProduct linked({.createFilter = [] { return std::make_unique<PluginsFilters::COrbalynMulti>(); }});
    SOpenInstance instance(linked.plugIn);
    std::vector<int16_t> expected = {16, 2, 32, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0, 0, 0, 0, 0, 9, 10, 11, 12};
    // Adds fourteen zeros to the 23 entries, so the empty places after control 12 are checked too.
    expected.resize(37);
    const int16_t* table = instance.process.GetPageTable(kGenericPageTable);
    EXPECT_EQ(std::vector(table, table + expected.size()), expected);
}

} // namespace
} // namespace Quarx::Testing
