/*
 * Checks how MIDI controller messages become settings and parameter values. Messages are put into
 * lastMessage, the proxy reports them when the manual timer advances, and the learner copies the
 * reported controller into the setting. Other tests read, write and undo the setting alone, using
 * the change counter to see how often it notifies.
 */
#include "audio/control/ConstMIDICCMessageTimerProxy.h"
#include "audio/control/MIDICCSetting.h"
#include "audio/control/MIDILearner.h"
#include "datamodel/info/ParamInfo.h"
#include "foundation/serialization/IncrementalHistoryManager.h"
#include "foundation/serialization/XmlDataObject.h"
#include "tests/support/allocation/AllocationCounter.h"
#include "tests/support/system/ManualTimerProvider.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Quarx;
using namespace Quarx::Audio::Plugin;
using namespace Quarx::DataModel::Objects;
using Serialization::CXmlDataObject;

namespace {

class MIDIControl : public testing::Test {
protected:
    // Delivers a message the way a time-critical caller would have to: storing it must not
    // allocate, and listeners hear of it later through the proxy's timer.
    void Receive(int channel, int controller, int value) {
        const Testing::CAllocationCounter allocations;
        incoming.SetSilently(channel, controller, value);
        lastMessage.Set(incoming, false);
        EXPECT_EQ(allocations.Count(), 0u);
    }

    // Returns false if the text doesn't parse or the setting rejects it. Channel 2, number 7 and
    // the range 1 to 5 are fixed, so tests can tell which fields were applied.
    bool Read(const std::string& attributes) {
        CXmlDataObject document("cc");
        return document.Parse(("<cc channel='2' number='7' min='1' max='5' " + attributes + "/>").c_str()) &&
               setting.DeSerializeFrom(document);
    }

    Testing::CManualTimerProvider timers;
    CMIDICCMessage incoming;
    CMIDICCMessage lastMessage;
    CConstMIDICCMessageTimerProxy proxy{lastMessage, timers};
    CInputMIDICCSetting setting;
    int changes = 0;
    // Declared last, so it disconnects before the setting and the counter it uses are destroyed.
    Core::CConnection counter{setting.GetChangeEvent(), [this] { ++changes; }};
};

} // namespace

TEST_F(MIDIControl, TheControllerThatMovedLastIsLearnedAndDrivesTheParameter) {
    CMIDILearner learner(proxy, setting, true);
    Receive(1, 7, 20);
    Receive(3, 10, 127);
    // Nothing is learned until the timer fires, and by then the second message has replaced the
    // first.
    EXPECT_EQ(changes, 0);
    timers.Advance(50);
    // The message for controller 11 comes after learning has ended and must leave channel 3 and
    // number 10 in place.
    learner.Enable(false);
    Receive(4, 11, 127);
    timers.Advance(50);
    EXPECT_EQ(setting.GetChannel(), 3);
    EXPECT_EQ(setting.GetNumber(), 10);

    const CParamInfo info(kParamTypeReal, 0, 100);
    // A minimum above the maximum inverts the control: position 1 gives 40. With the square curve,
    // position 0.5 gives 80 - 40 * 0.25 = 70.
    setting.SetMin(80);
    setting.SetMax(40);
    EXPECT_DOUBLE_EQ(MapPositionToParamValue(info, setting, proxy.GetValue() / 127.0), 40);
    setting.SetCurve(kCurveSquare);
    EXPECT_DOUBLE_EQ(MapPositionToParamValue(info, setting, 0.5), 70);
    EXPECT_NEAR(MapParamValueToPosition(info, setting, 70), 0.5, 1e-12);
    // 10 lies outside 40 to 80 and maps to the position of the nearer end, 40.
    EXPECT_DOUBLE_EQ(MapParamValueToPosition(info, setting, 10), 1);
}

TEST_F(MIDIControl, TheProxyMergesMessagesIntoOneEventOfEachKindATick) {
    std::string events;
    const Core::CConnection changed(proxy.GetChangeEvent(), [&] { events += 'C'; });
    const Core::CConnection received(proxy.GetReceiveEvent(), [&] { events += 'R'; });
    proxy.SetRefreshTime(10);
    Receive(1, 1, 1);
    Receive(1, 1, 2);
    timers.Advance(20);
    Receive(1, 1, 2);
    timers.Advance(10);
    lastMessage.Set(incoming, true);
    timers.Advance(10);
    // The first two messages merge into one R and C. Repeating value 2 yields R alone, while
    // passing true to Set yields a C even though the value is the same.
    EXPECT_EQ(events, "RCRRC");
}

TEST_F(MIDIControl, EachVersionOfTheRecordLoads) {
    const struct {
        const char* attributes;
        bool automation;
        int type;
    } cases[] = {
        {"version='1' enabled='1' type='Note'", true, setting.kTypeCC},
        {"version='3' midiEnabled='1' automationEnabled='0' type='NoteOnOff'", false, setting.kTypeNoteOnOff},
        {"version='2' enabled='1' midiEnabled='0' automationEnabled='0' type='Note'", true, setting.kTypeNote}};
    for (const auto& [attributes, automation, type] : cases) {
        changes = 0;
        for (int reading = 0; reading < 2; ++reading)
            EXPECT_TRUE(Read(std::string("curve='Square Root' ") + attributes)) << attributes;
        // The first reading raises one event for all its fields, and the identical second reading
        // raises none.
        EXPECT_EQ(changes, 1);
        EXPECT_TRUE(setting.IsMIDIEnabled());
        EXPECT_EQ(setting.IsAutomationEnabled(), automation);
        EXPECT_EQ(setting.GetType(), type);
        EXPECT_EQ(setting.GetCurve(), kCurveSquareRoot);
    }

    CXmlDataObject document("cc");
    CMIDICCSetting restored;
    EXPECT_TRUE(setting.SerializeTo(document) && restored.DeSerializeFrom(document));
    EXPECT_TRUE(restored == setting);
}

TEST_F(MIDIControl, ARecordWithoutAKnownCurveFailsButAppliesTheRest) {
    for (const char* curve : {"", "curve='linear'"}) {
        // Starts from another curve, so that the linear one found afterwards must come from the
        // failed reading.
        setting.SetCurve(kCurveExp);
        EXPECT_FALSE(Read(std::string("version='1' enabled='1' ") + curve));
        EXPECT_EQ(setting.GetCurve(), kCurveLinear);
        EXPECT_EQ(setting.GetMax(), 5);
    }
}

TEST_F(MIDIControl, CodesWithoutANameAreNotWrittenAndNaNIsNotStored) {
    setting.SetMin(std::nan(""));
    EXPECT_EQ(changes, 0);
    for (const int code : {-1, 13}) {
        setting.SetCurve(code);
        setting.SetType(code);
        CXmlDataObject document("cc");
        EXPECT_FALSE(setting.SerializeTo(document));
        // The element closes right after max, so no curve is written, and min is still 0 after the
        // rejected NaN. Writing reports failure but still produces the other fields.
        EXPECT_GT(document.ToText().Find(R"(automationEnabled="1" min="0" max="0"/>)"), 0);
    }
}

TEST_F(MIDIControl, UndoingOneFieldKeepsTheOthers) {
    ASSERT_TRUE(Read("version='3' midiEnabled='1' automationEnabled='0' curve='Exp2' type='Note'"));
    const CMIDICCSetting original = setting;
    Serialization::CIncrementalHistoryManager history(&setting);
    // With incremental restore, a step back or forward must touch the number alone and leave the
    // curve as it was read.
    history.SetIncrementalRestore(true);
    history.StoreState();
    setting.SetNumber(99);
    history.StoreState();

    history.Undo();
    EXPECT_TRUE(setting == original);
    history.Redo();
    EXPECT_EQ(setting.GetNumber(), 99);
    EXPECT_EQ(setting.GetCurve(), kCurveExp2);
}
