/*
 * Checks how plug-ins are listed, made, called back and closed, for the most part with a test
 * plug-in that is steered through Settings() and leaves its traces in TestPlugin().
 * EnumerateVSTBundle lists what a path offers, InstantiateVSTPlugin makes one entry by its ID, and
 * CallHost takes the plug-in's part in asking the host. Settings and traces outlive a single
 * plug-in instance, so tests that go through several cases call TestPlugin().Reset() in between.
 * TakeCalls() gives the order of the calls that the plug-in received, and liveInstances shows
 * whether what was made was also closed.
 */
#include "hosting/vst/VSTHost.h"

#include "hosting/vst/VSTPluginAdapter.h"
#include "tests/hosting/RecordedHostingLog.h"
#include "tests/hosting/vst/VSTTestSupport.h"

#include <gmock/gmock.h>

#include <array>
#include <cstring>

namespace Quarx::Audio::VSTHost {
namespace {

using namespace Platform::VST;
using Testing::CTemporaryFolder;
using Testing::TestPlugin;
using Testing::TestPluginPath;
using Testing::ToXml;

class VSTHost : public Testing::CTestPluginTest {};

// An ordinary plug-in is listed under ID 0, the same ID that the other tests pass to
// InstantiateVSTPlugin to make it. The listing has to open the plug-in and must close it again, so
// nothing stays loaded after a scan.
TEST_F(VSTHost, ListsAnOrdinaryPluginUnderTheNameOfItsFolder) {
    const CTemporaryFolder folder;
    const auto entries = EnumerateVSTBundle(Testing::MakeTestBundle(folder, "My Synth").c_str());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].id, 0);
    EXPECT_STREQ(entries[0].name, "My Synth");
    EXPECT_EQ(TakeCalls(), "open close");
}

TEST_F(VSTHost, ListsAShellsPluginsInItsOrderAndMakesThemByID) {
    Settings().shell = {{1234, "First"}, {-7, "Second"}};
    const auto entries = EnumerateVSTBundle(TestPluginPath());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].id, 1234);
    EXPECT_STREQ(entries[0].name, "First");
    EXPECT_EQ(entries[1].id, -7);
    // The shell is asked for its list without being opened, unlike an ordinary plug-in, but it was
    // made and so must still be closed.
    EXPECT_EQ(TakeCalls(), "close");

    const auto adapter = InstantiateVSTPlugin(TestPluginPath(), 1234);
    ASSERT_TRUE(adapter);
    // A shell decides in its entry function which plug-in to make, so the host has to answer
    // audioMasterCurrentId with the wanted ID at that moment. Once the plug-in exists the answer
    // returns to 0; an ID left standing would be given to the next entry too.
    EXPECT_EQ(TestPlugin().shellIDDuringEntry, 1234);
    EXPECT_EQ(adapter->GetUniqueID(), 1234);
    EXPECT_EQ(CallHost(audioMasterCurrentId), 0);
    // The shell lists 1234 and -7 but no 99, so nothing may be made, not even the first plug-in as
    // a substitute.
    EXPECT_FALSE(InstantiateVSTPlugin(TestPluginPath(), 99));
}

TEST_F(VSTHost, AnEmptyShellListsNothingButIsClosed) {
    Settings().shell = {};
    // The category is what makes the host ask for sub-plug-ins, so it is set by hand here, where
    // the shell list is empty.
    Settings().category = kPlugCategShell;
    // The plug-in is an ordinary one that calls itself a shell: it answers no sub-plug-in.
    EXPECT_TRUE(EnumerateVSTBundle(TestPluginPath()).empty());
    EXPECT_EQ(TestPlugin().liveInstances, 0);
}

TEST_F(VSTHost, AShellThatNeverEndsItsListIsCutAndSaysSo) {
    Settings().shell = {{1, "One"}, {2, "Two"}, {3, "Three"}};
    // The list starts again after its third entry instead of ending, so only the host's own limit
    // can stop the loop.
    Settings().endlessShell = true;
    const Testing::CRecordedHostingLog log;
    const auto entries = EnumerateVSTBundle(TestPluginPath());
    ASSERT_EQ(entries.size(), 4096u);
    // The last entry kept has index 4095, and 4095 is divisible by 3, so it falls on the first of
    // the three plug-ins again: ID 1, "One".
    EXPECT_EQ(entries[4095].id, 1);
    EXPECT_STREQ(entries[4095].name, "One");
    EXPECT_EQ(TakeCalls(), "close");
    EXPECT_THAT(log.GetLines(), testing::ElementsAre(std::string("Warning: ") + TestPluginPath() +
                                                     ": the shell lists more than 4096 plug-ins; only the first "
                                                     "4096 are offered."));
}

// A plug-in whose record the host cannot trust is neither listed nor made, and is closed when it can be called at all;
// the hosting log says why. Nothing of it is called through a pointer that it left out.
TEST_F(VSTHost, APlugInWhoseRecordLiesIsRefusedWithTheReason) {
    using Tamper = std::function<void(AEffect&)>;
    // The largest 32-bit signed number, which the reasons below show as 2147483647. A host that
    // sized its tables by such a count before checking it would run out of memory.
    constexpr std::int32_t kHuge = 0x7fffffff;
    const struct {
        const char* what;
        // Changes the record while the plug-in is being made, so the host's first check already
        // sees it.
        Tamper onMake;
        // Changes the record only as the plug-in is opened, after the first check has passed, so
        // the counts must be checked a second time.
        Tamper onOpen;
        const char* reason;
        // Tells whether the host may close the plug-in through its record. It is false for a wrong
        // magic number even when the dispatcher is still set, because nothing in such a record can
        // be relied on, its pointers included.
        bool callable;
    } cases[] = {
        {"no magic, no dispatcher", [](AEffect& e) { e.magic = 0, e.dispatcher = nullptr; }, {}, "wrong magic", false},
        {"a wrong magic", [](AEffect& e) { e.magic = 0x12345678; }, {}, "wrong magic number 305419896", false},
        {"no dispatcher", [](AEffect& e) { e.dispatcher = nullptr; }, {}, "no dispatcher", false},
        {"no rendering", [](AEffect& e) { e.processReplacing = nullptr; }, {}, "renders in place", true},
        {"no parameter access", [](AEffect& e) { e.getParameter = nullptr; }, {}, "get or set them", true},
        {"parameters", [](AEffect& e) { e.numParams = kHuge; }, {}, "2147483647 parameters, more than the 65536", true},
        {"programs", [](AEffect& e) { e.numPrograms = kHuge; }, {}, "2147483647 programs", true},
        {"inputs", [](AEffect& e) { e.numInputs = kHuge; }, {}, "2147483647 inputs, more than the 1024", true},
        {"outputs", [](AEffect& e) { e.numOutputs = kHuge; }, {}, "2147483647 outputs", true},
        {"parameters once open", {}, [](AEffect& e) { e.numParams = kHuge; }, "2147483647 parameters", true},
        {"outputs once open", {}, [](AEffect& e) { e.numOutputs = kHuge; }, "2147483647 outputs", true},
    };
    for (const auto& [what, onMake, onOpen, reason, callable] : cases) {
        SCOPED_TRACE(what);
        // Clears what the previous case left behind, its tampering and its instance count, before
        // this case sets its own.
        TestPlugin().Reset();
        Settings().tamperOnMake = onMake;
        Settings().tamperOnOpen = onOpen;
        // The host cannot close a record that it cannot call; only the test can still free what the plug-in made.
        const auto checkClosed = [&] {
            // The call goes through the test plug-in's own dispatcher, since the pointer in the
            // record may be null. The count is compared with 1 so that nothing is closed when no
            // instance is left.
            if (!callable && TestPlugin().liveInstances == 1)
                TestPlugin().dispatcher(TestPlugin().lastEffect, effClose, 0, 0, nullptr, 0);
            EXPECT_EQ(TestPlugin().liveInstances, 0);
        };
        const Testing::CRecordedHostingLog log;
        EXPECT_FALSE(InstantiateVSTPlugin(TestPluginPath(), 0));
        checkClosed();
        // Listing uses none of the counts, so a plug-in that changes them only once it is open is still listed.
        EXPECT_EQ(EnumerateVSTBundle(TestPluginPath()).empty(), !onOpen);
        // The listing made an instance of its own, which has to be accounted for separately from
        // the one refused above.
        checkClosed();
        ASSERT_FALSE(log.GetLines().empty());
        // Making the plug-in came before listing it, so the first line belongs to
        // InstantiateVSTPlugin; lines from the listing can only follow.
        EXPECT_THAT(log.GetLines().front(), testing::HasSubstr(reason));
        EXPECT_THAT(log.GetLines().front(), testing::HasSubstr("is refused"));
    }
}

// The record passed its first check, and then loses the functions that the host calls while it loads the plug-in:
// as it is opened, or as its programs are chosen to be named.
TEST_F(VSTHost, APlugInThatNullsItsFunctionsAsItLoadsIsRefusedWithTheReason) {
    // Both functions go at once while the record still counts parameters, which is the
    // contradiction that the refusal names.
    const auto nullParameters = [](AEffect& e) { e.getParameter = nullptr, e.setParameter = nullptr; };
    const struct {
        const char* what;
        std::function<void(AEffect&)> onOpen;
        std::function<void(AEffect&)> onProgram;
    } cases[] = {{"as it is opened", nullParameters, {}}, {"as a program is chosen", {}, nullParameters}};
    for (const auto& [what, onOpen, onProgram] : cases) {
        SCOPED_TRACE(what);
        TestPlugin().Reset();
        // Without names by index the host has to choose each program to read its name. That makes
        // it call the plug-in during loading, and so sets off the tampering of the second case.
        Settings().indexedProgramNames = false;
        Settings().tamperOnOpen = onOpen;
        Settings().tamperOnProgram = onProgram;
        const Testing::CRecordedHostingLog log;
        EXPECT_FALSE(InstantiateVSTPlugin(TestPluginPath(), 0));
        EXPECT_EQ(TestPlugin().liveInstances, 0);
        ASSERT_FALSE(log.GetLines().empty());
        EXPECT_THAT(log.GetLines().front(), testing::HasSubstr("is refused, since its effect record has parameters "
                                                               "but no function to get or set them"));
    }
}

TEST_F(VSTHost, APlugInThatNullsItsFunctionsOnceLoadedIsNotCalledThroughThem) {
    auto adapter = Load();
    adapter->GetAudioProcessor().Init(48000, {.maxBlockSize = 16});
    adapter->GetAudioProcessor().Start();
    // Set after loading, so the record is sound until Apply() chooses a program below. From then
    // on, each use of the three functions has to notice that its pointer is gone.
    Settings().tamperOnProgram = [](AEffect& e) {
        e.getParameter = nullptr, e.setParameter = nullptr, e.processReplacing = nullptr;
    };
    adapter->GetPresets()[1].Apply();
    auto& param = adapter->GetAudioProcessor().GetParams()[0];
    param.SetValue(0.25);
    // SetValue had no function to pass 0.25 to, and reading finds none either, so the value is 0
    // and not the number last set.
    EXPECT_EQ(param.GetValue(), 0);
    EXPECT_STREQ(adapter->GetPresets()[2].GetName(), "Program 2");

    Testing::CTestBlock in(2, 16);
    Testing::CTestBlock out(2, 16);
    // Puts a leftover sample into the last frame of the last channel. Finding 0 there afterwards
    // shows that the host cleared the output up to its end and did not just leave it alone.
    out.At(1, 15) = 1;
    adapter->GetAudioProcessor().Process({.inputs = &in.FillRamp().Streams(), .outputs = &out.Streams(), .frames = 16});
    EXPECT_EQ(out.At(1, 15), 0) << "a block that the plug-in did not render is silent";

    // Takes away the last way into the plug-in. Storing the state must still work with what the
    // host knows by itself, such as the unique ID, and a dispatched call answers 0.
    TestPlugin().lastEffect->dispatcher = nullptr;
    EXPECT_TRUE(ToXml(*adapter).find("uniqueID") != std::string::npos);
    EXPECT_EQ(Dispatch(adapter->GetEffect(), effGetProgram), 0);
    // The host cannot close a record without a dispatcher; only the test can still free what the plug-in made.
    adapter.reset();
    // The adapter is gone but its plug-in is not, as no effClose could reach it.
    EXPECT_EQ(TestPlugin().liveInstances, 1);
    TestPlugin().dispatcher(TestPlugin().lastEffect, effClose, 0, 0, nullptr, 0);
}

// A plug-in written in C++ may let an exception out of any call. The host goes on: the call answers nothing, a block
// is silent, and what fails while the plug-in is made, opened, restored or closed is told with the plug-in's name.
TEST_F(VSTHost, AnExceptionOfThePlugInStaysInsideTheHost) {
    Settings().throwingOpcodes = {effClose, effSetProgram};
    {
        const Testing::CRecordedHostingLog log;
        // The adapter is a temporary that is destroyed at the end of this statement, so its
        // failing close is already in the log when the next line looks there.
        const std::string xml = ToXml(*Load());
        EXPECT_THAT(log.GetLines(), testing::ElementsAre(testing::HasSubstr(
                                        "\"Test Gain\": the plug-in failed unexpectedly (it threw an exception) "
                                        "while it was closed.")));
        const auto restored = Load();
        // Restoring chooses the stored program, and effSetProgram throws, so the read reports
        // failure instead of passing the exception on.
        EXPECT_FALSE(Testing::ReadXml(*restored, xml));
        // The last line is taken because the log still holds the failed close of the first
        // adapter.
        EXPECT_THAT(log.GetLines().back(), testing::HasSubstr("\"Test Gain\": the plug-in failed unexpectedly (it "
                                                              "threw an exception) while it took its stored state."));
    }
    // Stands after the inner block, whose end destroys the restored adapter; its close throws as
    // well, yet no instance may remain.
    EXPECT_EQ(TestPlugin().liveInstances, 0);

    TestPlugin().Reset();
    Settings().throwingOpcodes = {effOpen};
    {
        const Testing::CRecordedHostingLog log;
        EXPECT_FALSE(InstantiateVSTPlugin(TestPluginPath(), 0));
        EXPECT_EQ(TestPlugin().liveInstances, 0);
        ASSERT_FALSE(log.GetLines().empty());
        EXPECT_THAT(log.GetLines().front(), testing::HasSubstr("is refused, since it failed unexpectedly (it threw "
                                                               "an exception) while it was opened."));
    }

    TestPlugin().Reset();
    const auto adapter = Load();
    adapter->GetAudioProcessor().Init(48000, {.maxBlockSize = 16});
    adapter->GetAudioProcessor().Start();
    // Set only now, so that loading, Init and Start run normally and the failures come from the
    // calls made afterwards.
    Settings().throwingFunctions = true;
    Testing::CTestBlock in(2, 16);
    Testing::CTestBlock out(2, 16);
    adapter->GetAudioProcessor().Process({.inputs = &in.FillRamp().Streams(), .outputs = &out.Streams(), .frames = 16});
    // The plug-in filled the output before it threw. The host must silence the block afterwards,
    // since a half-finished one could be heard as noise.
    EXPECT_EQ(out.At(0, 3), 0) << "the plug-in wrote its block, but failed";
    EXPECT_EQ(adapter->GetAudioProcessor().GetParams()[0].GetValue(), 0);
    // Nothing is compared here; the test passes as long as the exception does not escape from
    // SetValue.
    adapter->GetAudioProcessor().GetParams()[0].SetValue(0.75);
}

TEST_F(VSTHost, AFileThatIsNoPluginGivesNothing) {
    const CTemporaryFolder folder;
    // Three ways to fail before any plug-in code runs: a file that is no library, a path with no
    // file, and a real library without a plug-in entry. On a system that keeps libm elsewhere, the
    // third case is a second missing file.
    const std::string cases[] = {folder.Write("Text.vst", "no code"), folder.Path("Missing.vst"),
                                 "/usr/lib/x86_64-linux-gnu/libm.so.6"};
    for (const std::string& path : cases) {
        EXPECT_TRUE(EnumerateVSTBundle(path.c_str()).empty()) << path;
        EXPECT_FALSE(InstantiateVSTPlugin(path.c_str(), 0)) << path;
    }
    // Here the library loads and has its entry, but the entry makes no plug-in.
    Settings().failEntry = true;
    EXPECT_TRUE(EnumerateVSTBundle(TestPluginPath()).empty());
    EXPECT_FALSE(InstantiateVSTPlugin(TestPluginPath(), 0));
}

// Rate, block size and arrangement have to reach the plug-in before it is resumed, since it may
// prepare its buffers from them. The inner block ends the adapter's life, which adds the suspend
// and close, before the calls are compared.
TEST_F(VSTHost, APluginGoesThroughItsLifeInOrder) {
    {
        const auto adapter = Load();
        adapter->GetAudioProcessor().Init(48000, {.maxBlockSize = 256});
    }
    EXPECT_EQ(TakeCalls(), "open rate 48000 block 256 arrangement resume suspend close");
    EXPECT_EQ(TestPlugin().liveInstances, 0);
}

TEST_F(VSTHost, AnswersWithDefaultsUntilTheAdapterIsReady) {
    const auto adapter = Load();
    // The entry function may already ask the host, at a time when there is no finished adapter to
    // answer. The block size is 512 then, but 1024 once the plug-in is loaded and still waits for
    // Init.
    EXPECT_EQ(TestPlugin().sampleRateDuringEntry, 44100);
    EXPECT_EQ(TestPlugin().blockSizeDuringEntry, 512);
    EXPECT_EQ(TestPlugin().shellIDDuringEntry, 0);

    EXPECT_EQ(CallHost(audioMasterGetSampleRate), 44100);
    EXPECT_EQ(CallHost(audioMasterGetBlockSize), 1024);
    // The rate has a fraction on purpose: the callback returns an integer, so 96000.7 is answered
    // as 96000, cut off and not rounded up to 96001.
    adapter->GetAudioProcessor().Init(96000.7, {.maxBlockSize = 333});
    EXPECT_EQ(CallHost(audioMasterGetSampleRate), 96000);
    EXPECT_EQ(CallHost(audioMasterGetBlockSize), 333);
}

// The bare numbers, among them a negative one and one far too large, stand for questions that the
// host does not answer. They must give 0, which a plug-in reads as "not supported".
TEST_F(VSTHost, AnswersTheFixedQuestions) {
    const auto adapter = Load();
    const struct {
        std::int32_t opcode;
        VstIntPtr answer;
    } cases[] = {{audioMasterVersion, 2400},
                 {audioMasterGetVendorVersion, 1000},
                 {audioMasterGetLanguage, 1},
                 {audioMasterCurrentId, 0},
                 {3, 0},
                 {45, 0},
                 {-1, 0},
                 {1000, 0}};
    for (const auto& [opcode, answer] : cases)
        EXPECT_EQ(CallHost(opcode), answer) << opcode;
}

TEST_F(VSTHost, WritesItsNamesIntoSixtyFourBytes) {
    const auto adapter = Load();
    const struct {
        std::int32_t opcode;
        const char* text;
    } cases[] = {{audioMasterGetVendorString, "Drovik"}, {audioMasterGetProductString, "Drovik's VST Host"}};
    for (const auto& [opcode, text] : cases) {
        // The buffer is longer than the 64 bytes that the host may fill, and is full of marks.
        // Byte 63 must hold the terminator and byte 64 must keep its mark, which shows that the
        // host stopped exactly at the limit.
        std::array<char, 80> buffer;
        buffer.fill('#');
        EXPECT_EQ(CallHost(opcode, 0, 0, buffer.data()), 0);
        EXPECT_STREQ(buffer.data(), text);
        EXPECT_EQ(buffer[63], '\0');
        EXPECT_EQ(buffer[64], '#');
    }
    // No buffer is passed this time, so there is nowhere to write and the call only answers 0.
    EXPECT_EQ(CallHost(audioMasterGetVendorString), 0);
}

// The names are compared whole and with their case, so "SizeWindow" is not taken for "sizeWindow".
// Both an empty name and none at all count as something the host cannot do.
TEST_F(VSTHost, TellsWhatItCanDoExactly) {
    const auto adapter = Load();
    const struct {
        const char* text;
        VstIntPtr answer;
    } cases[] = {{"sizeWindow", 1},       {"SizeWindow", 0},
                 {"sendVstEvents", 1},    {"sendVstMidiEvent", 1},
                 {"receiveVstEvents", 1}, {"receiveVstMidiEvent", 1},
                 {"shellCategory", 1},    {"sendVstTimeInfo", 1},
                 {"offline", 0},          {"", 0}};
    for (const auto& [text, answer] : cases)
        EXPECT_EQ(CallHost(audioMasterCanDo, 0, 0, const_cast<char*>(text)), answer) << text;
    EXPECT_EQ(CallHost(audioMasterCanDo), 0);
}

TEST_F(VSTHost, HandsOutTheTimeOnceAskedAndTakesEventsFromThePlugin) {
    const auto adapter = Load();
    // Without an effect there is no adapter to take the time from, so the callback has to answer
    // null.
    EXPECT_EQ(VSTHostCallback(nullptr, audioMasterGetTime, 0, 0, nullptr, 0), 0);
    const auto* time = reinterpret_cast<const VstTimeInfo*>(CallHost(audioMasterGetTime));
    // The plug-in gets the address of the processor's own structure and no copy. An assertion is
    // used because the next lines read through the pointer.
    ASSERT_EQ(time, adapter->GetVSTProcessor().GetTimeInfo());
    EXPECT_EQ(time->sampleRate, 44100);
    EXPECT_EQ(time->tempo, 100);

    EXPECT_EQ(CallHost(audioMasterProcessEvents), 0);
    // A note-on for key 60 with velocity 100, placed 5 frames into the block. The list after it
    // holds this one event and is accepted with 1, while the call without a list gave 0.
    VstMidiEvent note{kVstMidiType, sizeof(VstMidiEvent), 5, 0, 0, 0, {'\x90', 60, 100, 0}, 0, 0, 0, 0};
    VstEvents list{1, 0, {reinterpret_cast<VstEvent*>(&note), nullptr}};
    EXPECT_EQ(CallHost(audioMasterProcessEvents, 0, 0, &list), 1);
}

} // namespace
} // namespace Quarx::Audio::VSTHost
