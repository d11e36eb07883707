/*
 * Saves, restores and compares the plug-in's state through chunks, as a host does. Some tests go
 * through the instance's helpers; others call the entry points directly, to see the result codes
 * and what becomes of the host's buffer. The state is text ended by a single null character.
 */
#include "tests/rtas/LinkedProduct.h"

#include <gmock/gmock.h>

#include <string>

namespace Quarx::Testing {
namespace {

using testing::ElementsAre;
using enum CProbeFilter::EControl;
using State = SControlsTest;

constexpr FourCharCode kStateChunk = MakeCode("test");

TEST_F(State, MovesToANewInstanceAndComparesEqualUntilAChange) {
    GetMapping(kGain).SetMin(0.25);
    instance.SetControlText(kGain, "0.7");
    instance.SetControlText(kMode, "-2");
    instance.SetBypassed(true);
    EXPECT_THAT(instance.GetChunkIDs(), ElementsAre(MakeCode("elck"), MakeCode("midi"), kStateChunk));
    EXPECT_EQ(instance.GetChunkName(kStateChunk), "Drovik Plugin State");
    const CChunk chunk = instance.GetChunk(kStateChunk);
    EXPECT_EQ(chunk.GetData().find('\0'), chunk.GetData().size() - 1);

    // The new instance must differ from the chunk first, or the match after restoring would prove
    // nothing.
    SOpenInstance second(plugIn);
    EXPECT_FALSE(second.MatchesChunk(chunk));
    second.RestoreState(instance.SaveState());
    for (const int32_t control : {kBypass, kGain, kMode})
        EXPECT_EQ(second.GetControlValue(control), instance.GetControlValue(control)) << control;
    EXPECT_TRUE(second.MatchesChunk(chunk));

    second.SetControlText(kMode, "1");
    EXPECT_FALSE(second.MatchesChunk(chunk));
}

TEST_F(State, FitsTheSizeThatWasAnsweredBeforeAChange) {
    const CChunk before = instance.GetChunk(kStateChunk);
    // The answered size includes the header, so the data gets that much less. What is fetched next
    // is the state as it stood when the size was asked, without the new gain, whose longer text
    // might not fit the buffer.
    CChunk chunk({}, std::string(instance.Ask<EntryGetChunkSize>(kStateChunk) - kChunkHeaderSize, '?'));
    instance.GetParam(kGain).SetValue(0.123456789);
    ASSERT_EQ(instance.Call<EntryGetChunk>(kStateChunk, chunk.Get()), kNoError);
    EXPECT_EQ(chunk.GetData(), before.GetData());
}

TEST_F(State, IsReadWithinItsRecordAndRefusedWhenDamaged) {
    std::string text(instance.GetChunk(kStateChunk).GetData());
    text.pop_back();
    const struct {
        std::string data;
        Result result;
        double gain;
    } cases[] = {{"", kNoError, 2},
                 {std::string(1, '\0'), kNoError, 2},
                 {text.substr(0, text.size() / 2), kErrorChunkNotHandled, 2},
                 {"<Other/>", kErrorChunkNotHandled, 2},
                 {text, kNoError, 1}};
    // An empty state is no error and changes nothing. Half a text is refused as a whole: the gain
    // stays at 2. The last case lacks its null character and is still read, up to the size of the
    // record, which brings the gain back to 1. It does not match afterwards, being one character
    // shorter than the chunk the plug-in writes.
    for (const auto& [data, result, gain] : cases) {
        instance.GetParam(kGain).SetValue(2);
        const CChunk chunk = instance.MakeChunk(kStateChunk, data);
        EXPECT_EQ(instance.Call<EntrySetChunk>(kStateChunk, chunk.Get()), result) << data;
        EXPECT_EQ(instance.GetParam(kGain).GetValue(), gain) << data;
        EXPECT_FALSE(instance.MatchesChunk(chunk)) << data;
    }
}

TEST_F(State, ThatCannotBeSavedIsAFailure) {
    instance.GetEditor().canSaveState = false;
    int32_t size = 0;
    CChunk chunk({}, "?");
    EXPECT_EQ(instance.Call<EntryGetChunkSize>(kStateChunk, &size), kErrorUnexpected);
    EXPECT_EQ(instance.Call<EntryGetChunk>(kStateChunk, chunk.Get()), kErrorUnexpected);
    // A failed call leaves the host's buffer as it was.
    EXPECT_EQ(chunk.GetData(), "?");
}

TEST_F(State, ChangesInTheEditorAreCountedForTheHost) {
    const int32_t before = instance.GetChangeCount();
    instance.GetEditor().ChangeState();
    EXPECT_EQ(instance.GetChangeCount(), before + 1);
}

} // namespace
} // namespace Quarx::Testing
