#pragma once

#include "platform/vst/VSTInterface.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// How a test steers the test plug-in and reads what it was asked. The test finds it through the plug-in's export
// "TestPluginGetControl"; both sides share the process and its standard library.
namespace Quarx::Testing {

struct TestPluginSettings {
    std::int32_t uniqueID = 0x51517631;
    std::int32_t inputs = 2;
    std::int32_t outputs = 2;
    std::int32_t params = 4;
    std::int32_t programs = 3;
    std::int32_t latency = 0;
    /// What `effGetTailSize` answers.
    std::int32_t tail = 0;
    std::int32_t category = Platform::VST::kPlugCategEffect;
    std::string name = "Test Gain";
    /// What the first parameter gives as its name, its unit and the start of its display, as bytes, in place of its
    /// own; none for its own.
    std::optional<std::string> firstParamText;
    bool synth = false;
    bool chunks = false;
    /// What `effGetChunk` answers, and whether it hands out no data.
    std::optional<std::int32_t> chunkSize; ///< None: the size of the plug-in's real chunk.
    bool nullChunk = false;
    /// A chunk of this many bytes in place of the parameters'; 0 for theirs.
    std::size_t chunkBytes = 0;
    bool bypassesItself = false;
    bool wantsTimeInfo = false;
    bool editor = false;
    bool viewAsParent = false;
    Platform::VST::ERect editorRect{0, 0, 300, 400};
    /// The entry point answers null.
    bool failEntry = false;
    /// Whether `effGetProgramNameIndexed` answers; without it a program is named only while it is chosen.
    bool indexedProgramNames = true;
    /// Program names of this many characters, written whole whatever the room; 0 for "Program <n>".
    std::size_t programNameLength = 0;
    /// Choosing program n sets P1 to n / 10 and announces that, as a plug-in that loads its programs would.
    bool programsLoadParams = false;
    /// A shell that never runs out of sub-plug-ins.
    bool endlessShell = false;
    /// Sub-plug-ins by id and name; none makes an ordinary plug-in.
    std::vector<std::pair<std::int32_t, std::string>> shell;
    /// Changes the record once it is made, and again when the plug-in is opened: to make a plug-in that lies.
    std::function<void(Platform::VST::AEffect&)> tamperOnMake;
    std::function<void(Platform::VST::AEffect&)> tamperOnOpen;
    /// Changes the record whenever a program is chosen.
    std::function<void(Platform::VST::AEffect&)> tamperOnProgram;
    /// The dispatcher's calls that throw an exception, as a plug-in written in C++ may let one out.
    std::vector<std::int32_t> throwingOpcodes;
    /// Whether getting or setting a parameter, and rendering, throw.
    bool throwingFunctions = false;
};

/// One call of `processReplacing`, with the times of the events that came before it.
struct TestPluginRender {
    std::int32_t frames = 0;
    std::vector<std::int32_t> eventTimes;
};

struct TestPluginControl {
    TestPluginSettings settings;

    // What the plug-in saw.
    std::vector<std::string> calls; ///< "open", "rate", "block", "arrangement", "resume", "suspend", "close", ...
    std::vector<TestPluginRender> renders;
    std::vector<std::int32_t> arrangementTypes; ///< Input's, then output's, for each arrangement.
    std::vector<std::int32_t> arrangementChannels;
    std::int32_t shellIDDuringEntry = -1;
    Platform::VST::VstIntPtr sampleRateDuringEntry = -1;
    Platform::VST::VstIntPtr blockSizeDuringEntry = -1;
    std::int32_t setChunkKind = -1;
    std::vector<char> setChunk;
    std::string setProgramName;      ///< The last name that `effSetProgramName` gave.
    bool setChunkTerminated = false; ///< A zero byte follows the chunk.
    void* editorParent = nullptr;
    Platform::VST::AEffect* lastEffect = nullptr;
    /// The plug-in's own dispatcher, which a tampered record may no longer hold.
    Platform::VST::AEffectDispatcherProc dispatcher = nullptr;
    Platform::VST::audioMasterCallback host = nullptr;
    int liveInstances = 0;

    void Reset() { *this = TestPluginControl(); }
};

using TestPluginGetControlProc = TestPluginControl* (*)();

} // namespace Quarx::Testing
