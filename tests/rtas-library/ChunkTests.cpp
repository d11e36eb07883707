/*
 * Checks the byte format of parameter chunks and how a linked effect uses it for its control and
 * MIDI state. The parser tests turn entries into bytes and back through Write and Read; the others
 * call an instance's entry points and compare result codes, sizes and control texts. Refused calls
 * are checked for side effects as well, on the output arguments, the change count or the instance
 * ids.
 */
#include "tests/rtas-library/LinkedEffect.h"

using namespace std::string_literals;

namespace {

// Data that does not begin with these four bytes yields no entries at all.
const std::string kMarker = "\1\1\1\1";

std::string Write(const ChunkDataParser& parser) {
    // The buffer has exactly the measured size and is filled with '#', so a padding byte that
    // WriteTo left out would show in the result.
    CChunk chunk({}, std::string(parser.MeasureData(), '#'));
    parser.WriteTo(chunk.Get());
    return std::string(chunk.GetData());
}

ChunkDataParser Read(const std::string& data) {
    ChunkDataParser parser;
    parser.ReadFrom(CChunk({}, data).Get());
    return parser;
}

} // namespace

TEST(ChunkDataParser, WritesAndReadsBigEndianEntriesPaddedToFourBytes) {
    ChunkDataParser parser;
    EXPECT_EQ(Write(parser), kMarker);
    parser.AppendDouble("a", -2.0);
    parser.AppendLong("bc", -2);
    parser.AppendShort("", -3);
    // The argument is the float's bit pattern, here that of 1.0, and its bytes appear unchanged in
    // the data.
    parser.AppendFloat("f", 0x3F800000);
    // An entry is a letter for its kind, an underscore, the name and a zero, filled up to four
    // bytes, then the value. "l_bc" and its zero take 5 bytes and are filled up to 8; the short's
    // 2 bytes are filled up to 4.
    const std::string data = kMarker + "d_a\0\xC0\0\0\0\0\0\0\0"s + "l_bc\0\0\0\0\xFF\xFF\xFF\xFE"s +
                             "s_\0\0\xFF\xFD\0\0"s + "f_f\0\x3F\x80\0\0"s;
    EXPECT_EQ(Write(parser), data);

    ChunkDataParser read = Read(data);
    EXPECT_EQ(Write(read), data);
    int32_t whole = 0;
    int16_t small = 0;
    // A name is found only under the kind it was stored with: "a" is a double.
    EXPECT_FALSE(read.LookUpLong("a", &whole));
    EXPECT_TRUE(read.LookUpShort("", &small) && read.LookUpLong("bc", &whole));
    // The plus turns the int16_t into an int, so that both pairs have the same type.
    EXPECT_EQ(std::pair(whole, +small), std::pair(-2, -3));
    EXPECT_FALSE(read.OverwriteDouble("bc", 1));
}

TEST(ChunkDataParser, LookUpsOfATwiceStoredNameAlternate) {
    ChunkDataParser parser;
    for (const char* name : {"x", "y", "x"})
        parser.AppendLong(name, 0);
    // A search goes on behind the last hit and starts over at the end: 0, then 2, then 0 again.
    for (const int32_t index : {0, 2, 0})
        EXPECT_EQ(parser.IndexOfName("x"), index);
    EXPECT_EQ(parser.IndexOfName("z"), -1);
}

TEST(ChunkDataParser, KeepsOnlyWholeEntriesOfKnownKinds) {
    const std::string good = "l_g\0\0\0\0\7"s;
    // A wrong or short marker loses everything. An entry of an unknown kind is passed over and the
    // reading goes on behind it; one cut off at the end is dropped, and those before it stay.
    const struct {
        std::string data;
        std::string kept;
    } cases[] = {
        {"\1\1\1\2" + good, ""},
        {"\1\1", ""},
        {kMarker + "q_x\0"s + good, good},
        {kMarker + "\0\0\0\0"s + good, good},
        {kMarker + "l\0\0\0\1\2\3\4"s + good, good},
        {kMarker + good + "d_x\0\1\2\3\4\5\6\7"s, good},
        {kMarker + good + "l_unended", good},
    };
    for (const auto& [data, kept] : cases)
        EXPECT_EQ(Write(Read(data)), kMarker + kept);

    CChunk negative({}, kMarker + good);
    // The data itself is intact; a negative size alone must make the chunk count as empty.
    negative.Get()->size = INT32_MIN;
    ChunkDataParser parser;
    parser.ReadFrom(negative.Get());
    EXPECT_TRUE(parser.HasNoValues());
}

TEST(ControlState, MissingEntriesAndInvisibleDifferencesDoNotCount) {
    SLinkedEffect effect;
    CInstance instance(effect.plugIn);
    ChunkDataParser state;
    state.AppendLong("mode", -2);
    state.AppendLong("pan ", 1);
    state.AppendDouble("gain", 1.999);
    state.AppendLong("bypa", 1);
    const CChunk chunk = instance.MakeChunk(kControlStateChunkID, Write(state));

    // Of the four entries only the mode counts as a difference: once it is set to -2 the chunk
    // matches, although gain and bypass are not what the chunk holds.
    EXPECT_FALSE(instance.MatchesChunk(chunk));
    instance.SetControlText(kMode, "-2");
    EXPECT_TRUE(instance.MatchesChunk(chunk));
    instance.SetChunk(chunk);
    // The gain of 1.999 is applied as it is and must not be rounded up to the top of the control's
    // range.
    EXPECT_LT(instance.GetControlValue(kGain), INT32_MAX);
    EXPECT_EQ(instance.GetControlText(kPan), "-1.00");
    EXPECT_FALSE(instance.IsBypassed());
    // This text has no marker, so it yields no entries, and without entries nothing can differ.
    EXPECT_TRUE(instance.MatchesChunk(instance.MakeChunk(kControlStateChunkID, "nonsense")));
}

TEST(Chunks, ThoseOfAnotherMakerOrProductAreRefused) {
    SLinkedEffect effect;
    CInstance instance(effect.plugIn);
    // Each round flips one bit in one of the two codes and leaves the rest of the chunk valid.
    for (const auto word : {&SFicPlugInChunk::manufacturerCode, &SFicPlugInChunk::productCode}) {
        CChunk chunk = instance.GetChunk(kControlStateChunkID);
        chunk.Get()->*word ^= 1;
        bool isEqual = false;
        EXPECT_EQ(instance.Call<EntrySetChunk>(kControlStateChunkID, chunk.Get()), -7157);
        EXPECT_EQ(instance.Call<EntryCompareChunk>(chunk.Get(), &isEqual), -7157);
    }
    EXPECT_EQ(instance.GetChangeCount(), 0);
}

TEST(Chunks, TheListHidesAnEmptyControlStateAndRefusesWhatItLacks) {
    SLinkedEffect effect;
    const CInstance instance(effect.plugIn, kOffline);
    const FourCharCode own = MakeCode("mine");
    Inside<CEffectProcess>(instance).AddChunk(own, "Mine", 100);
    EXPECT_EQ(instance.GetChunkIDs(), std::vector{own});
    // The 100 bytes registered for the data plus 56 for what stands before it in the chunk.
    EXPECT_EQ(instance.Ask<EntryGetChunkSize>(own), 156);

    // Starts at 1, so the 0 afterwards shows that a refused call still writes its output.
    int32_t size = 1;
    EXPECT_EQ(instance.Call<EntryGetChunkSize>(MakeCode("lost"), &size), -7157);
    EXPECT_EQ(size, 0);
    // The list counts from 1 and has one entry here, so 0 is as invalid as -1 and 2.
    for (const int32_t index : {-1, 0, 2}) {
        FourCharCode id = 0;
        EXPECT_EQ(instance.Call<EntryGetChunkID>(index, &id), -7157);
        EXPECT_EQ(CodeToText(id), "    ");
    }
}

TEST(MIDIState, ItsSizeCoversWhatIsWrittenAfterALaterRegistration) {
    SLinkedEffect effect;
    const CInstance instance(effect.plugIn);
    instance.Call<EntryCloseMIDI>();
    // Asked while the nodes are closed, the size must already leave room for the id that a later
    // registration adds: 56 + 4 for the marker = 60, and 16 for the padded name + 4 for the value
    // make 80.
    const int32_t size = instance.Ask<EntryGetChunkSize>(kMIDIChunkID);
    EXPECT_EQ(instance.GetChunk(kMIDIChunkID).Get()->size, 60);
    Inside(instance).RegisterMIDINodes();
    EXPECT_EQ(instance.GetChunk(kMIDIChunkID).Get()->size, 80);
    EXPECT_GE(size, 80);
}

TEST(MIDIState, ARefusedChunkChangesNeitherTheIDNorTheReservations) {
    SLinkedEffect effect;
    CInstance first(effect.plugIn);
    // A marker with no entry behind it holds no id, so the chunk is refused.
    EXPECT_EQ(first.Call<EntrySetChunk>(kMIDIChunkID, first.MakeChunk(kMIDIChunkID, kMarker).Get()), -7082);
    const CInstance closed(effect.plugIn);
    EXPECT_EQ(Inside(closed).GetInstanceID(), 2);

    // Closing gives the number 2 back, and the next instance takes it.
    closed.Call<EntryCloseMIDI>();
    const CInstance heir(effect.plugIn);
    EXPECT_EQ(closed.Call<EntrySetChunk>(kMIDIChunkID, first.GetChunk(kMIDIChunkID).Get()), -7082);
    // The closed instance still reports 2 but no longer owns it. Unregistering it must not free
    // the number under the heir, or the next instance would get 2 and not 3.
    Inside(closed).UnregisterMIDINodes();
    EXPECT_EQ(Inside(closed).GetInstanceID(), 2);
    EXPECT_EQ(Inside(heir).GetInstanceID(), 2);
    EXPECT_EQ(Inside(CInstance(effect.plugIn)).GetInstanceID(), 3);

    ChunkDataParser old;
    // A chunk with just this entry is enough to move the instance to id 9, which then shows in its
    // node's name.
    old.AppendLong("OMS Node ID", 9);
    first.SetChunk(first.MakeChunk(kMIDIChunkID, Write(old)));
    EXPECT_EQ(first.GetMIDINodes().front().name, "In 9");
}
