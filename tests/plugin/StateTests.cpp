/*
 * Saves an instance's state as XML text, loads it back and walks through its history. SaveState is
 * also the yardstick: two equal texts count as equal states, which is how the tests show that a
 * refused load changed nothing and that undo came back to an earlier point. The history works by
 * snapshots: changes become a step only when StoreState is called.
 */
#include "tests/plugin/CoreTest.h"

#include <gmock/gmock.h>

namespace Quarx::Audio::Plugin {
namespace {

using testing::Each;

class State : public CCoreTest {
protected:
    static void EditEverything(CTestInstance& instance) {
        // A third has no short decimal form, so it comes back equal only if the text keeps enough
        // digits.
        instance.Param(kGain).SetValue(1.0 / 3);
        instance.Param(kMode).SetValue(2);
        instance.Core().SetBypassed(true);
        SetObjects(instance, 7);
        // The controller numbers 21 and 22 differ from each other and from the objects' 7, so a
        // test can find or damage one of them in the text without hitting another.
        TieGain(InputCCs(instance), 21);
        instance.Connections().GetMIDIController()->GetOutputCCSettings()[0].SetNumber(22);
        instance.GUI().zoom = 4;
    }
};

TEST_F(State, GoesThroughXmlIntoANewInstanceAndPrintsTheSameThere) {
    CTestInstance original;
    EditEverything(original);
    const std::string text = original.SaveState();

    CTestInstance copy;
    // If a new instance already printed this text, the load below would prove nothing.
    ASSERT_NE(copy.SaveState(), text);
    ASSERT_TRUE(copy.LoadState(text));

    EXPECT_EQ(copy.SaveState(), text);
    EXPECT_EQ(copy.Param(kGain).GetValue(), 1.0 / 3);
    EXPECT_TRUE(copy.Core().IsBypassed());
    EXPECT_EQ(copy.GUI().zoom, 4);
    EXPECT_EQ(InputCCs(copy)[1].GetNumber(), 21);
    // Loading controller settings of the state's own also turns off the use of the default ones.
    EXPECT_FALSE(copy.Connections().GetUseDefaultInputCCSettings()->GetValue());
    const auto property = copy.Connections().GetInputCustomProperties()->GetAt(0).CreateValue();
    EXPECT_EQ(CTestPropertyValue::From(*property).audioSettings.sampleRate, CTestInstance::kSampleRate);
    copy.Render(1, 1);
    EXPECT_THAT(ReadOutputObjects(copy), Each(7));
}

TEST_F(State, ThatIsDamagedOrForeignChangesNothing) {
    CTestInstance original;
    EditEverything(original);
    const std::string sound = original.SaveState();
    const auto damage = [&](auto pattern, auto replacement) { return Replaced(sound, pattern, replacement); };
    // Most cases spoil one spot and leave the rest readable. A loader that applied values as it
    // read them would have changed some before it met the bad one, and the comparison of the texts
    // would show it.
    const std::string cases[] = {
        sound.substr(0, sound.size() / 2),
        "<Preset/>",
        Replaced(damage("<Preset", "<Other"), "</Preset", "</Other"),
        damage("Test Filter", "Another Product"),
        damage("<Preset version=\"1\"", "<Preset version=\"2\""),
        damage("<inputParams", "<otherParams"),
        damage("paramCount=\"3\"", "paramCount=\"-1\""),
        damage("param1=\"2\"", "param1=\"two\""),
        damage("param1=\"2\"", "param1=\"nan\""),
        damage("param2=", "other="),
        damage("string0=", "other="),
        damage("type=\"{", "type=\"{0"),
        damage("number=\"7\"", "number=\"\""),
        damage("curve=\"Linear\"", "curve=\"Bent\""),
        damage("max=\"2\"", "max=\"inf\""),
        // An output controller outside MIDI's range would go out as another one.
        damage("number=\"22\"", "number=\"128\""),
        damage("number=\"22\"", "number=\"-1\""),
        damage("number=\"22\"", "number=\"2147483647\""),
        damage("<cc0 channel=\"1\"", "<cc0 channel=\"255\""),
        damage("<cc0 channel=\"1\"", "<cc0 channel=\"-1\""),
    };

    // One instance goes through all the cases, so a change left behind by one would also fail
    // those after it.
    CTestInstance instance;
    const std::string before = instance.SaveState();
    for (const std::string& text : cases) {
        EXPECT_FALSE(instance.LoadState(text)) << text;
        EXPECT_EQ(instance.SaveState(), before) << text;
    }
}

TEST_F(State, OfAnotherReleaseFillsUpWithDefaultsAndLeavesTheRestAlone) {
    CTestInstance instance;
    EditEverything(instance);
    // Builds a state whose only section is the input parameters; what happens to the sections left
    // out is the point of the test.
    const auto withParams = [](const std::string& params) {
        return "<Preset version='1' product='Test Filter'><inputParams " + params + "/></Preset>";
    };

    // 99 is above the gain's range and ends up at its maximum, 2. The mode is missing from a
    // section that is present, so it falls back to 0 instead of keeping the 2 set before.
    ASSERT_TRUE(instance.LoadState(withParams("paramCount='1' param0='99'")));
    EXPECT_EQ(instance.Param(kGain).GetValue(), 2);
    EXPECT_EQ(instance.Param(kMode).GetValue(), 0);
    // The input strings go back to their initial value although their section is missing, while
    // the bypass, the controllers and the zoom below keep what was edited.
    EXPECT_STREQ(instance.Connections().GetInputStrings()->GetAt(0).CreateValue().get(), "initial");
    EXPECT_TRUE(instance.Core().IsBypassed());
    EXPECT_EQ(InputCCs(instance)[1].GetNumber(), 21);
    EXPECT_EQ(instance.GUI().zoom, 4);

    // The count is far above the three parameters there are; the load must still succeed and use
    // the entries that exist.
    ASSERT_TRUE(instance.LoadState(withParams("paramCount='2000000000' param0='0' param1='3' param2='0'")));
    EXPECT_EQ(instance.Param(kMode).GetValue(), 3);
}

TEST_F(State, IsEmptyWhileSavingIsOff) {
    CAudioPluginDescriptor descriptor = MakeTestDescriptor();
    descriptor.options.stateSavingEnabled = false;
    CTestInstance instance(std::move(descriptor));
    EXPECT_THAT(instance.SaveState(), testing::EndsWith("<Preset/>"));
    // With saving off the empty state is accepted, whereas an instance that saves its state
    // refuses the same element.
    EXPECT_TRUE(instance.LoadState(instance.SaveState()));
}

TEST_F(State, UndoAndRedoWalkThroughTheChanges) {
    CTestInstance instance;
    Serialization::IHistoryManager& history = *instance.Connections().GetHistoryManager();
    const std::string initial = instance.SaveState();
    // The first entry is the point to return to and not a step, so there is nothing to undo yet.
    history.StoreState();
    EXPECT_FALSE(history.CanUndo());

    EditEverything(instance);
    // All the edits since the last entry become one step, so a single undo takes them back
    // together.
    history.StoreState();
    const std::string edited = instance.SaveState();
    instance.Param(kGain).SetValue(2);
    history.StoreState();

    history.Undo();
    EXPECT_EQ(instance.SaveState(), edited);
    history.Undo();
    EXPECT_EQ(instance.SaveState(), initial);
    EXPECT_FALSE(InputCCs(instance)[1].IsMIDIEnabled());
    EXPECT_FALSE(history.CanUndo());
    history.Redo();
    EXPECT_EQ(instance.SaveState(), edited);
    history.Redo();
    EXPECT_EQ(instance.Param(kGain).GetValue(), 2);
}

TEST_F(State, AStepBackChangesOnlyWhatThatStepChanged) {
    CTestInstance instance;
    Serialization::IHistoryManager& history = *instance.Connections().GetHistoryManager();
    history.StoreState();
    instance.GUI().zoom = 4;
    history.StoreState();
    // Changes that made no step of their own, as automation does.
    instance.Param(kMode).SetValue(2);
    SetObjects(instance, 7);
    const std::string objects = instance.SaveState();

    // Only the zoom differs between the two stored entries, so only the zoom goes back; restoring
    // the whole earlier entry would also lose the mode and the objects.
    history.Undo();
    EXPECT_EQ(instance.GUI().zoom, 0);
    EXPECT_EQ(instance.Param(kMode).GetValue(), 2);
    // With the zoom set again by hand, the whole text must match, which covers the values not
    // checked one by one.
    instance.GUI().zoom = 4;
    EXPECT_EQ(instance.SaveState(), objects);
}

TEST_F(State, TheHistoryKeepsItsLast128Entries) {
    CTestInstance instance;
    Serialization::IHistoryManager& history = *instance.Connections().GetHistoryManager();
    for (int step = 1; step <= 200; ++step) {
        instance.GUI().zoom = step;
        history.StoreState();
    }
    while (history.CanUndo())
        history.Undo();
    // The entries kept are those of steps 73 to 200, 128 in all. From the last one 127 undos are
    // possible, and they end at 200 - 127 = 73.
    EXPECT_EQ(instance.GUI().zoom, 200 - 127);
}

} // namespace
} // namespace Quarx::Audio::Plugin
