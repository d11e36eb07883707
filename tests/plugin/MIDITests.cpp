/*
 * Sends raw MIDI bytes through rendered blocks and checks how controllers move parameters, and how
 * output values become controller messages. A setting must be enabled and must match the type,
 * number and channel of an event before that event has an effect. The channel in a status byte
 * counts from 0 but from 1 in the settings, where 0 accepts every channel.
 */
#include "tests/plugin/CoreTest.h"

#include <gmock/gmock.h>

namespace Quarx::Audio::Plugin {
namespace {

using MIDIControl = CCoreTest;
using Bytes = CTestInstance::MIDIBytes;

TEST_F(MIDIControl, OnlyTheTiedControllerMovesAParameter) {
    // With an input of 1 the output equals the gain. The gain starts at 1, so an expected 1 means
    // the event was ignored, while controller values 127 and 0 lead to 2 and 0. For example, 0xB2
    // is channel 3 and matches a setting for 3, but 0xB3 is channel 4.
    const struct {
        const char* what;
        int channel;
        int type;
        bool enabled;
        Bytes event;
        double gain;
    } cases[] = {
        {"any channel", 0, IMIDICCSetting::kTypeCC, true, {0xB9, 7, 127}, 2},
        {"its channel", 3, IMIDICCSetting::kTypeCC, true, {0xB2, 7, 0}, 0},
        {"another channel", 3, IMIDICCSetting::kTypeCC, true, {0xB3, 7, 0}, 1},
        {"another controller", 0, IMIDICCSetting::kTypeCC, true, {0xB0, 8, 0}, 1},
        {"a note", 0, IMIDICCSetting::kTypeCC, true, {0x90, 7, 0}, 1},
        {"a setting for notes", 0, IMIDICCSetting::kTypeNote, true, {0xB0, 7, 0}, 1},
        {"switched off", 0, IMIDICCSetting::kTypeCC, false, {0xB0, 7, 0}, 1},
    };
    for (const auto& [what, channel, type, enabled, event, gain] : cases) {
        CTestInstance instance;
        IMIDICCSetting& setting = TieGain(InputCCs(instance), 7);
        setting.SetChannel(channel);
        setting.SetType(type);
        setting.SetMIDIEnabled(enabled);
        EXPECT_EQ(instance.Render(1, 1, 8, {event}), gain) << what;
    }
}

TEST_F(MIDIControl, AMoveIsAGestureThatDoesNotEndTheUsers) {
    CTestInstance instance;
    TieGain(InputCCs(instance), 7);
    CEventCounter releases(instance.Param(kGain).GetReleaseEvent());
    instance.Render(1, 1, 8, {{0xB0, 7, 10}});
    EXPECT_EQ(releases.Take(), 1);

    // The user now holds the parameter, so the controller's own gesture must not release it.
    instance.Param(kGain).Capture();
    instance.Render(1, 1, 8, {{0xB0, 7, 20}});
    EXPECT_TRUE(instance.Param(kGain).IsCaptured());
}

TEST_F(MIDIControl, TheLastControlChangeIsAnnouncedOnceABlock) {
    CTestInstance instance;
    const IConstMIDICCMessage& last = instance.Connections().GetMIDIController()->GetLastCCMessage();
    CEventCounter changes(last.GetChangeEvent());

    // Two controller changes in one block give one notification, for the later of them: 0xB4 is
    // channel 5. The second block carries a note only and must add none.
    instance.Render(1, 1, 8, {{0xB0, 1, 2}, {0xB4, 3, 4}, {0x90, 60, 100}});
    instance.Render(1, 1, 8, {{0x80, 60, 0}});

    EXPECT_EQ(changes.Take(), 1);
    EXPECT_EQ((Bytes{last.GetChannel(), last.GetController(), last.GetValue()}), (Bytes{5, 3, 4}));
}

TEST_F(MIDIControl, AnOutputSendsEachNewControllerValueOnce) {
    CTestInstance instance;
    instance.Render(1, 0);
    IMIDICCSetting& setting = instance.Connections().GetMIDIController()->GetOutputCCSettings()[0];
    setting.SetMIDIEnabled(true);
    setting.SetChannel(2);
    setting.SetNumber(11);

    // With 127 as the top, 0.5 gives 63.5 and is sent as 64. 0.501 gives 63.6, again 64, so
    // nothing is sent. 4 is limited to 127. Channel 2 appears as 0xB1.
    for (const float peak : {0.0f, 0.5f, 0.501f, 4.0f})
        instance.Render(peak, 0);
    EXPECT_THAT(instance.TakeSentMIDI(),
                testing::ElementsAre(Bytes{0xB1, 11, 0}, Bytes{0xB1, 11, 64}, Bytes{0xB1, 11, 127}));
}

} // namespace
} // namespace Quarx::Audio::Plugin
