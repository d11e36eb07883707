/*
 * Checks how a plug-in's state is written and restored, either as one item per parameter or as a
 * single chunk. A test sets up the shared test plug-in, loads it, writes its state to XML or to a
 * memory record, and often alters items before reading it back. It then compares the result with
 * the calls and values that reached the plug-in. TakeCalls empties the list it returns, so it is
 * called just before a step to drop earlier calls. The last tests use CVSTStateData, which holds a
 * record without any plug-in.
 */
#include "hosting/vst/VSTState.h"

#include "foundation/serialization/IncrementalMemDataObject.h"
#include "hosting/vst/VSTPluginAdapter.h"
#include "tests/hosting/RecordedHostingLog.h"
#include "tests/hosting/vst/VSTTestSupport.h"

#include <limits>
#include <regex>

namespace Quarx::Audio::VSTHost {
namespace {

using namespace Platform::VST;
using Serialization::CMemDataObject;
using Testing::ReadXml;
using Testing::TestPlugin;
using Testing::ToXml;

class VSTState : public Testing::CTestPluginTest {};

// The space before the name and the "=" after it make the match exact: "p1" is found neither in "
// p10=" nor at the end of a longer name.
bool Has(const std::string& xml, const char* name) {
    return xml.find(std::string(" ") + name + "=") != std::string::npos;
}

TEST_F(VSTState, GoesThroughXMLByParameters) {
    std::string xml;
    {
        const auto adapter = Load();
        adapter->GetAudioProcessor().SetParamValue(2, 0.75);
        adapter->GetAudioProcessor().SetBypass(true);
        adapter->GetPresets()[1].Apply();
        xml = ToXml(*adapter);
    }
    for (const char* name : {"version", "bypassed", "uniqueID", "p0", "p3", "programNumber", "programName"})
        EXPECT_TRUE(Has(xml, name)) << name << xml;
    EXPECT_FALSE(Has(xml, "chunk")) << xml;
    // The test plug-in has four parameters, p0 to p3, so a fifth item would be one too many.
    EXPECT_FALSE(Has(xml, "p4")) << xml;

    const auto restored = Load();
    TakeCalls();
    EXPECT_TRUE(ReadXml(*restored, xml));
    EXPECT_FLOAT_EQ(restored->GetAudioProcessor().GetConstParams()[2].GetValue(), 0.75f);
    EXPECT_TRUE(restored->GetAudioProcessor().IsBypassed());
    // Parameter writes leave no entry in this list, so the program is all it shows; the restored
    // parameter is checked by its value above.
    EXPECT_EQ(TakeCalls(), "program 1");
}

TEST_F(VSTState, GoesThroughXMLByChunk) {
    Settings().chunks = true;
    std::string xml;
    {
        const auto adapter = Load();
        adapter->GetAudioProcessor().SetParamValue(1, 0.5);
        xml = ToXml(*adapter);
    }
    EXPECT_TRUE(Has(xml, "chunk")) << xml;
    // The chunk replaces the single parameters; a record does not hold both.
    EXPECT_FALSE(Has(xml, "p0")) << xml;

    const auto restored = Load();
    TakeCalls();
    EXPECT_TRUE(ReadXml(*restored, xml));
    EXPECT_EQ(TakeCalls(), "program 0 chunk") << "a program is loaded before the chunk, which holds the later edits";
    // In the VST 2 interface, index 0 stands for the chunk of the whole bank and 1 for that of a
    // single program.
    EXPECT_EQ(TestPlugin().setChunkKind, 0);
    // The chunk is one float for each of the four parameters.
    EXPECT_EQ(TestPlugin().setChunk.size(), 4 * sizeof(float));
    EXPECT_TRUE(TestPlugin().setChunkTerminated);
    EXPECT_FLOAT_EQ(restored->GetAudioProcessor().GetConstParams()[1].GetValue(), 0.5f);
}

TEST_F(VSTState, WritesAnEmptyChunkForOneThatThePluginDoesNotGive) {
    Settings().chunks = true;
    // Three ways to give no data: a negative size, a size of 16 with a null pointer, and a size of
    // zero.
    const struct {
        std::int32_t size;
        bool null;
    } cases[] = {{-5, false}, {16, true}, {0, false}};
    for (const auto& [size, null] : cases) {
        Settings().chunkSize = size;
        Settings().nullChunk = null;
        const auto adapter = Load();
        CMemDataObject state;
        EXPECT_TRUE(adapter->SerializeTo(state));
        // Starts with one byte, so that an empty result proves that ReadBytes replaced the
        // contents.
        std::vector<unsigned char> chunk{1};
        EXPECT_TRUE(state.ReadBytes("chunk", chunk)) << size;
        EXPECT_TRUE(chunk.empty()) << size;

        // Neither 0 nor 1, the two kinds a chunk can have, so any chunk that was sent would
        // overwrite this mark.
        TestPlugin().setChunkKind = -1;
        EXPECT_TRUE(adapter->DeSerializeFrom(state));
        EXPECT_EQ(TestPlugin().setChunkKind, -1) << "an empty chunk is not sent";
    }
}

TEST_F(VSTState, ARecordWithoutVersionHoldsAProgramChunk) {
    Settings().chunks = true;
    const auto adapter = Load();
    CMemDataObject state;
    adapter->SerializeTo(state);
    // The missing version is the only change to the record: with it, the same chunk would be given
    // as a bank, as the test of the round trip shows.
    state.RemoveItem("version");
    TakeCalls();
    EXPECT_TRUE(adapter->DeSerializeFrom(state));
    EXPECT_EQ(TestPlugin().setChunkKind, 1);
    EXPECT_EQ(TakeCalls(), "chunk") << "the program is not chosen";
}

TEST_F(VSTState, RefusesTheRecordOfAnotherPluginButTakesItsBypass) {
    const auto adapter = Load();
    CMemDataObject state;
    adapter->SerializeTo(state);
    // From here on the record claims to come from a plug-in with ID 77. The bypass state is still
    // taken, but p1 stays at 0 although the record says 0.9.
    state.WriteInt("uniqueID", 77);
    state.WriteBool("bypassed", true);
    state.WriteDouble("p1", 0.9);
    EXPECT_FALSE(adapter->DeSerializeFrom(state));
    EXPECT_TRUE(adapter->GetAudioProcessor().IsBypassed());
    EXPECT_EQ(adapter->GetAudioProcessor().GetConstParams()[1].GetValue(), 0);
}

TEST_F(VSTState, AppliesAnIncompleteRecordAndSaysSo) {
    const auto adapter = Load();
    CMemDataObject state;
    adapter->SerializeTo(state);
    state.WriteDouble("p0", 0.125);
    state.WriteDouble("p4", 0.5);
    state.RemoveItem("p3");
    // False here doesn't mean that nothing happened: p3 is missing from the record, yet p0 is
    // applied. Callers can't take the result as proof of an unchanged plug-in.
    EXPECT_FALSE(adapter->DeSerializeFrom(state));
    EXPECT_FLOAT_EQ(adapter->GetAudioProcessor().GetConstParams()[0].GetValue(), 0.125f);

    state.RemoveItem("uniqueID");
    // Puts p3 back, so that the record now lacks its uniqueID instead, which is reported in the
    // same way.
    state.WriteDouble("p3", 0);
    EXPECT_FALSE(adapter->DeSerializeFrom(state));
}

// The interface lets a host give a program's name of at most 24 characters; a plug-in may copy it into a buffer of
// that room. A longer name from a document is cut there, and never inside a character of UTF-8.
TEST_F(VSTState, AStoredProgramNameIsCutToWhatTheInterfaceAllows) {
    const std::string accent = "\xC3\xA9";
    // The limit counts bytes, and the accented letter takes two. After 23 letters it would end at
    // byte 25, so it is dropped whole and 23 bytes remain. After 22 letters it ends exactly at
    // byte 24 and stays, and only the "b" is cut.
    const struct {
        std::string stored;
        std::string given;
    } cases[] = {{"Lead", "Lead"},
                 {std::string(24, 'a'), std::string(24, 'a')},
                 {std::string(100'000, 'a'), std::string(24, 'a')},
                 {std::string(23, 'a') + accent, std::string(23, 'a')},
                 {std::string(22, 'a') + accent + "b", std::string(22, 'a') + accent}};
    for (const auto& [stored, given] : cases) {
        const auto adapter = Load();
        CMemDataObject state;
        adapter->SerializeTo(state);
        state.WriteString("programName", stored.c_str());
        EXPECT_TRUE(adapter->DeSerializeFrom(state));
        EXPECT_EQ(TestPlugin().setProgramName, given) << stored.size();
    }
}

TEST_F(VSTState, GivesThePluginOnlyProgramsAndValuesThatItHas) {
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kInfinity = std::numeric_limits<double>::infinity();
    // The plug-in has programs 0 to 2. For 2147483647, -1 and 3 no program is chosen, but p2 is
    // still set and the record counts as complete. NaN, infinity and text that is no number leave
    // p2 at 0.25 and make the result false. Finite numbers out of range are limited without a
    // warning: -1e30 gives 0 and 2 gives 1.
    const struct {
        std::int32_t program;
        double value;
        const char* calls;
        float sent; ///< What the plug-in holds for p2 afterwards; it held 0.25.
        bool complete;
        const char* logged;
        const char* text = nullptr; ///< What a document holds for p2 in place of the value.
    } cases[] = {
        {2, 0.5, "program 2", 0.5f, true, nullptr},
        {2147483647, 0.5, "", 0.5f, true, "the stored program 2147483647 is not one of its 3 programs"},
        {-1, 0.5, "", 0.5f, true, "program -1"},
        {3, 0.5, "", 0.5f, true, "program 3"},
        {0, kNaN, "program 0", 0.25f, false, "the stored value of \"p2\" is not a number"},
        {0, kInfinity, "program 0", 0.25f, false, "\"p2\""},
        {0, 0, "program 0", 0.25f, false, "the stored value of \"p2\" is not a number", "zz"},
        {0, 0, "program 0", 0.25f, false, "the stored value of \"p2\" is not a number", ""},
        {0, -1e30, "program 0", 0.0f, true, nullptr},
        {0, 2, "program 0", 1.0f, true, nullptr},
    };
    for (const auto& [program, value, calls, sent, complete, logged, text] : cases) {
        const auto adapter = Load();
        auto& params = adapter->GetAudioProcessor().GetParams();
        // Set before the record is written and different from every expected new value, so a p2
        // that was left alone can be recognised.
        params[2].SetValue(0.25);
        CMemDataObject state;
        adapter->SerializeTo(state);
        state.WriteInt("programNumber", program);
        state.WriteString("programName", "Renamed");
        // Replaces the number with text, as a damaged document might hold it; a plain number could
        // not stand for "zz" or an empty item.
        if (text)
            state.WriteString("p2", text);
        else
            state.WriteDouble("p2", value);
        // Created after the load, so that it gathers only what reading the record logs.
        const Testing::CRecordedHostingLog log;
        TakeCalls();
        EXPECT_EQ(adapter->DeSerializeFrom(state), complete) << program << " " << value;
        EXPECT_EQ(TakeCalls(), calls) << program << " " << value;
        // Asks the plug-in itself and not the adapter. An exact comparison works because 0, 0.25,
        // 0.5 and 1 have exact values as floats.
        EXPECT_EQ(TestPlugin().lastEffect->getParameter(TestPlugin().lastEffect, 2), sent) << program << " " << value;
        const std::vector<std::string> lines = log.GetLines();
        if (!logged) {
            EXPECT_TRUE(lines.empty()) << program << " " << value;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << program << " " << value;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // line begins with the level and the plug-in's name.
        EXPECT_EQ(lines[0].rfind("Warning: \"Test Gain\": ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(logged), std::string::npos) << lines[0];
        // An empty list of expected calls marks the rows with a refused program. The stored name
        // belonged to that program, so the current one must not be renamed.
        if (calls[0] == '\0') {
            EXPECT_STRNE(adapter->GetPresets()[0].GetName(), "Renamed")
                << "the name of a program it lacks is not taken";
        }
    }
}

TEST_F(VSTState, AChunkThatIsNoBase64IsNotGivenAndTheLogNamesThePlugin) {
    Settings().chunks = true;
    std::string xml;
    {
        const auto adapter = Load();
        // Chooses a program other than the first, so the record holds one that could be sent by
        // mistake.
        adapter->GetPresets()[1].Apply();
        xml = ToXml(*adapter);
    }
    const std::regex chunk("chunk=\"[^\"]*\"");
    ASSERT_TRUE(std::regex_search(xml, chunk)) << xml;
    // Three kinds of broken text: characters outside the alphabet, padding in the middle, and a
    // length that is no multiple of four.
    for (const char* text : {"!!!!@@@@****", "QUJD====QUJD", "AAAAAAAAAAA"}) {
        const auto adapter = Load();
        const Testing::CRecordedHostingLog log;
        TakeCalls();
        EXPECT_FALSE(ReadXml(*adapter, std::regex_replace(xml, chunk, std::string("chunk=\"") + text + "\""))) << text;
        // The chunk has to be decoded before the program is chosen. In the opposite order a bad
        // chunk would leave the plug-in with a new program and its old data.
        EXPECT_EQ(TakeCalls(), "") << text << ": neither the chunk nor the program is given";
        ASSERT_EQ(log.GetLines().size(), 1u) << text;
        EXPECT_EQ(log.GetLines()[0],
                  "Warning: \"Test Gain\": its stored state could not be read (\"chunk\" is not base64 text), so none "
                  "of it was given to the plug-in, which keeps the state it had.");
    }
}

TEST_F(VSTState, KeepsARecordWithoutItsPluginAndWritesItBackUnchanged) {
    const auto adapter = Load();
    CMemDataObject record;
    adapter->SerializeTo(record);
    CVSTStateData kept;
    EXPECT_TRUE(kept.DeSerializeFrom(record));
    CMemDataObject written;
    EXPECT_TRUE(kept.SerializeTo(written));
    // Both records are compared as XML text, so a lost, added or changed item would show.
    EXPECT_EQ(ToXml(written), ToXml(record));

    Settings().chunks = true;
    CMemDataObject chunked;
    Load()->SerializeTo(chunked);
    // Adds a parameter next to the chunk. The chunk wins on reading and p0 is dropped, so the kept
    // record has one form and not a mixture.
    chunked.WriteDouble("p0", 0.5);
    CVSTStateData keptChunk;
    EXPECT_TRUE(keptChunk.DeSerializeFrom(chunked));
    EXPECT_TRUE(keptChunk.GetItems().HasItem("chunk"));
    EXPECT_FALSE(keptChunk.GetItems().HasItem("p0"));
}

TEST_F(VSTState, KeptParametersFollowTheGapsOfAStream) {
    CVSTStateData kept;
    CMemDataObject record;
    for (const char* name : {"p0", "p1", "p2", "p3"})
        record.WriteDouble(name, 0.5);
    // The result is not checked, as this record has nothing but parameters and serves only to fill
    // the kept state.
    kept.DeSerializeFrom(record);

    // A snapshot leaves out what did not change: every later change still counts.
    Serialization::CIncrementalMemDataObject snapshot(nullptr, true, nullptr);
    // Only p2 is in the snapshot. Reading must go on past the absent p0 and p1 to find it, and p3
    // keeps its earlier value.
    snapshot.WriteDouble("p2", 0.25);
    kept.DeSerializeFrom(snapshot);
    double value = 0;
    EXPECT_TRUE(kept.GetItems().ReadDouble("p2", value));
    EXPECT_EQ(value, 0.25);
    EXPECT_TRUE(kept.GetItems().HasItem("p3"));

    // A plain stream that ends early leaves nothing stale behind.
    CMemDataObject shorter;
    shorter.WriteDouble("p0", 0.1);
    shorter.WriteDouble("p2", 0.1);
    // In a plain record the first gap ends the parameters: p0 is taken, p1 is missing, and so p2
    // is ignored although the record has it. The old p1 to p3 are removed, so no values of two
    // records are mixed.
    EXPECT_FALSE(kept.DeSerializeFrom(shorter));
    EXPECT_TRUE(kept.GetItems().HasItem("p0"));
    for (const char* name : {"p1", "p2", "p3"})
        EXPECT_FALSE(kept.GetItems().HasItem(name)) << name;
}

} // namespace
} // namespace Quarx::Audio::VSTHost
