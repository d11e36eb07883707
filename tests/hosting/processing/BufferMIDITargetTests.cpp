/*
 * Builds events that carry nothing but a time and reads the times back out of the buffer's view,
 * so that one comparison checks order, count and timing together.
 */
#include "hosting/processing/BufferMIDITarget.h"

#include "foundation/core/Collection.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quarx::Audio::MIDI {
namespace {

using Events = CoreUtilities::TDynamicCollection<CMIDIEvent, IConstMIDIEvent>;

Events MakeEvents(std::initializer_list<double> times) {
    Events events;
    for (const double time : times)
        events.Append({}).SetTime(time);
    return events;
}

std::vector<double> TimesOf(const IConstMIDIEvents& events) {
    std::vector<double> times;
    for (const IConstMIDIEvent& event : events)
        times.push_back(event.GetTime());
    return times;
}

TEST(BufferMIDITarget, KeepsWhatFitsInItsRoomInOrder) {
    CBufferMIDITarget buffer(4);
    EXPECT_TRUE(buffer.SendEvents(MakeEvents({})));
    EXPECT_TRUE(buffer.SendEvents(MakeEvents({1, 2, 3})));
    // Three of the four places are taken, so 4 is kept while 5 and 6 are dropped: the answer false
    // does not mean that nothing was stored.
    EXPECT_FALSE(buffer.SendEvents(MakeEvents({4, 5, 6})));
    EXPECT_EQ(TimesOf(buffer.GetEvents()), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_FALSE(buffer.SendEvent(CMIDIEvent()));
    buffer.Clear();
    EXPECT_TRUE(buffer.SendEvent(CMIDIEvent()));
}

TEST(BufferMIDITarget, SortsAdvancesAndShowsWhatComesBeforeATime) {
    CBufferMIDITarget buffer(8);
    buffer.SendEvents(MakeEvents({30, 10, 20}));
    buffer.LimitViewBefore(25);
    EXPECT_EQ(TimesOf(buffer.GetEvents()), (std::vector<double>{10, 20}));
    buffer.LimitViewBefore(40);
    EXPECT_EQ(buffer.GetEvents().GetCount(), 3);
    // 10, 20 and 30 become -5, 5 and 15, and the event that falls before 0 is no longer shown.
    buffer.Advance(15);
    EXPECT_EQ(TimesOf(buffer.GetEvents()), (std::vector<double>{5, 15}));
}

} // namespace
} // namespace Quarx::Audio::MIDI
