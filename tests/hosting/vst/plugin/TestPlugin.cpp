// A gain with MIDI echo: output channel i is input channel i times the first parameter. Events that it receives come
// back from the next render, through the host, at the same times.
#include "tests/hosting/vst/plugin/TestPluginControl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

// C linkage and default visibility keep the plain names in the library's symbol table, so that
// they can be looked up by name even in a build that hides its symbols.
#define TEST_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using namespace Quarx::Platform::VST;
using Quarx::Testing::TestPluginControl;

// One control serves every instance in the library. Most settings are read at the moment of a
// call, so a change reaches plug-ins that are already made; the counts, the latency and the flags
// are copied into the record by MakeInstance and stay as they were then.
TestPluginControl control;

// The record is a member and its object field points back at the instance, so both live from
// MakeInstance until effClose deletes them.
struct Instance {
    AEffect effect{};
    std::vector<float> params;
    std::vector<std::string> programNames;
    // Stored as the host gives it. The range is checked only where the name is read or written,
    // through at().
    std::int32_t program = 0;
    // Copies of the received events. They wait here until the next render has passed them to the
    // host.
    std::vector<VstMidiEvent> pending;
    // Owns the bytes that effGetChunk hands out, so they stay valid until the next effGetChunk or
    // the close.
    std::string chunk;
    std::size_t nextShellEntry = 0;
    bool isShell = false;
};

Instance& Of(AEffect* effect) {
    return *static_cast<Instance*>(effect->object);
}

// Cuts the text to room - 1 characters and always ends it with a zero: with the default room, a
// text of 70 characters arrives as its first 63.
void Write(void* destination, const std::string& text, std::size_t room = 64) {
    std::snprintf(static_cast<char*>(destination), room, "%s", text.c_str());
}

/// As a plug-in that takes no heed of the room it is given.
void WriteProgramName(void* destination, const std::string& name) {
    // The room is derived from the name, so nothing is cut: a name of 100 characters writes 101
    // bytes with its closing zero.
    Write(destination, name, name.size() + 1);
}

void Log(std::string call) {
    control.calls.push_back(std::move(call));
}

/// After the call's work is done, as a plug-in that fails at its end.
void ThrowIfAsked(bool asked) {
    if (asked)
        throw std::runtime_error("the test plug-in fails as it was asked to");
}

// Runs in three steps: note the block and its event times, write the sound, then hand the events
// to the host. The note is made first because the last step empties the list of events.
void Render(AEffect* effect, float** inputs, float** outputs, std::int32_t frames) {
    Instance& instance = Of(effect);
    Quarx::Testing::TestPluginRender render{frames, {}};
    for (const VstMidiEvent& event : instance.pending)
        render.eventTimes.push_back(event.deltaFrames);
    control.renders.push_back(render);

    // A plug-in without parameters passes its input on unchanged. With the first parameter at its
    // initial 0.5, a sample of 0.8 comes out as 0.4.
    const float gain = instance.params.empty() ? 1 : instance.params[0];
    // An output that has no input of the same index is filled with silence: with one input and two
    // outputs, channel 1 gets zeros. The channel counts come from the record, so a tampered record
    // changes them here too.
    for (int channel = 0; channel < effect->numOutputs; ++channel) {
        for (int frame = 0; frame < frames; ++frame)
            outputs[channel][frame] = channel < effect->numInputs ? inputs[channel][frame] * gain : 0;
    }

    // The host is not called at all for a block without events.
    if (instance.pending.empty())
        return;
    // Room for the struct and, on top of it, one pointer for each event, which suffices however
    // few slots the struct itself declares.
    std::vector<char> storage(sizeof(VstEvents) + instance.pending.size() * sizeof(VstEvent*));
    auto* list = reinterpret_cast<VstEvents*>(storage.data());
    list->numEvents = static_cast<std::int32_t>(instance.pending.size());
    // Indexed through a plain pointer because the number of events may exceed the declared length
    // of the array.
    VstEvent** const slots = list->events;
    for (std::size_t index = 0; index < instance.pending.size(); ++index)
        slots[index] = reinterpret_cast<VstEvent*>(&instance.pending[index]);
    // The list points into pending, so pending must stay untouched during this call and is cleared
    // only after it.
    control.host(effect, audioMasterProcessEvents, 0, 0, list, 0);
    instance.pending.clear();
}

// The outputs are written and the events sent before the exception leaves, so a test can see a
// block that was both rendered and failed.
void RenderOrThrow(AEffect* effect, float** inputs, float** outputs, std::int32_t frames) {
    Render(effect, inputs, outputs, frames);
    ThrowIfAsked(control.settings.throwingFunctions);
}

void SetParameter(AEffect* effect, std::int32_t index, float value) {
    // An index out of range throws std::out_of_range. When a throw is asked for, the new value has
    // already been stored.
    Of(effect).params.at(static_cast<std::size_t>(index)) = value;
    ThrowIfAsked(control.settings.throwingFunctions);
}

float GetParameter(AEffect* effect, std::int32_t index) {
    ThrowIfAsked(control.settings.throwingFunctions);
    return Of(effect).params.at(static_cast<std::size_t>(index));
}

// Follows the VST 2 convention, where 1 is yes, -1 is no and 0 leaves it open. A question that is
// known but switched off gets 0; a text that is not known gets -1.
VstIntPtr CanDoAnswer(const char* text) {
    const auto& settings = control.settings;
    if (std::strcmp(text, CanDo::kBypass) == 0)
        return settings.bypassesItself ? 1 : 0;
    if (std::strcmp(text, CanDo::kReceiveTimeInfo) == 0)
        return settings.wantsTimeInfo ? 1 : 0;
    if (std::strcmp(text, CanDo::kViewAsParent) == 0)
        return settings.viewAsParent ? kViewAsParentAnswer : 0;
    return -1;
}

// Without chunkBytes the chunk is the raw floats, 16 bytes for four parameters. The pointer is
// taken after the assignment, which may move the string's storage.
VstIntPtr GetChunk(Instance& instance, void** data) {
    if (control.settings.chunkBytes > 0)
        instance.chunk.assign(control.settings.chunkBytes, 'x');
    else
        instance.chunk.assign(reinterpret_cast<const char*>(instance.params.data()),
                              instance.params.size() * sizeof(float));
    *data = control.settings.nullChunk ? nullptr : instance.chunk.data();
    // The claimed size is independent of the data: it can differ from the real length, or come
    // with a null pointer. Even a claimed 0 replaces the real size.
    return control.settings.chunkSize.value_or(static_cast<std::int32_t>(instance.chunk.size()));
}

// The byte just after the chunk is read as well, so the caller must own at least size + 1 readable
// bytes.
void SetChunk(Instance& instance, std::int32_t kind, VstIntPtr size, const void* data) {
    Log("chunk");
    control.setChunkKind = kind;
    control.setChunk.assign(static_cast<const char*>(data), static_cast<const char*>(data) + size);
    // As a plug-in that reads its chunk as a C string would.
    control.setChunkTerminated = static_cast<const char*>(data)[size] == 0;
    // Only a chunk of exactly the parameters' size is loaded, so 16 bytes for four of them. Any
    // other length is recorded and leaves the values alone.
    if (static_cast<std::size_t>(size) == instance.params.size() * sizeof(float))
        std::memcpy(instance.params.data(), data, static_cast<std::size_t>(size));
}

// The input arrangement's address travels as an integer in the value argument, the output's in the
// pointer. Both are recorded in that order.
void ArrangementReceived(VstIntPtr inputs, void* outputs) {
    for (const auto* arrangement :
         {reinterpret_cast<const VstSpeakerArrangement*>(inputs), static_cast<const VstSpeakerArrangement*>(outputs)}) {
        control.arrangementTypes.push_back(arrangement->type);
        control.arrangementChannels.push_back(arrangement->numChannels);
        for (int speaker = 0; speaker < arrangement->numChannels; ++speaker) {
            // A speaker that is not marked undefined adds -100 to the types. A test that compares
            // the whole list then fails: one such speaker in the input gives input type, -100,
            // output type.
            if (arrangement->speakers[speaker].type != kSpeakerUndefined)
                control.arrangementTypes.push_back(-100);
        }
    }
}

// A shell answers only for its category, its list and its close. Everything else gets 0 and,
// unlike in an ordinary instance, leaves no entry in the calls.
VstIntPtr DispatchShell(Instance& instance, std::int32_t opcode, void* ptr) {
    switch (opcode) {
    case effGetPlugCategory:
        return kPlugCategShell;
    case effShellGetNextPlugin: {
        const auto& shell = control.settings.shell;
        // Wraps the position, so two entries are given as 0, 1, 0, 1 and so on. A shell is made
        // only while the list has entries; emptying it afterwards would make this a division by
        // zero.
        if (control.settings.endlessShell)
            instance.nextShellEntry %= shell.size();
        // An answer of 0 ends the list, so an entry's id must not be 0. The position is not
        // rewound: listing again takes a new instance.
        if (instance.nextShellEntry >= shell.size())
            return 0;
        const auto& [id, name] = shell[instance.nextShellEntry++];
        Write(ptr, name);
        return id;
    }
    case effClose:
        Log("close");
        --control.liveInstances;
        delete &instance;
        return 0;
    default:
        return 0;
    }
}

// The instance may be gone when this returns, since effClose deletes it; after that call only the
// control may be used.
VstIntPtr Answer(AEffect* effect, std::int32_t opcode, std::int32_t index, VstIntPtr value, void* ptr, float opt) {
    Instance& instance = Of(effect);
    const auto& settings = control.settings;
    if (instance.isShell)
        return DispatchShell(instance, opcode, ptr);
    switch (opcode) {
    case effOpen:
        Log("open");
        // Runs when the host already holds the record, so fields change that it may have read
        // before.
        if (settings.tamperOnOpen)
            settings.tamperOnOpen(*effect);
        return 0;
    case effClose:
        Log("close");
        --control.liveInstances;
        delete &instance;
        return 0;
    case effSetSampleRate:
        // The fraction is dropped: 44100.0 is logged as "rate 44100".
        Log("rate " + std::to_string(static_cast<int>(opt)));
        return 0;
    case effSetBlockSize:
        Log("block " + std::to_string(value));
        return 0;
    case effSetSpeakerArrangement:
        Log("arrangement");
        ArrangementReceived(value, ptr);
        return 1;
    case effMainsChanged:
        Log(value ? "resume" : "suspend");
        return 0;
    case effSetBypass:
        Log(value ? "bypass on" : "bypass off");
        return 1;
    // The events are copied, so the host's list has to last only for this call. Each is taken as a
    // VstMidiEvent without a look at its type, so no other kind may be sent.
    case effProcessEvents: {
        const auto* list = static_cast<const VstEvents*>(ptr);
        const VstEvent* const* const slots = list->events;
        for (int event = 0; event < list->numEvents; ++event)
            instance.pending.push_back(*reinterpret_cast<const VstMidiEvent*>(slots[event]));
        return 1;
    }
    case effGetParamName:
        Write(ptr, index == 0 ? settings.firstParamText.value_or("Gain") : "P" + std::to_string(index));
        return 0;
    case effGetParamLabel:
        Write(ptr, index == 0 ? settings.firstParamText.value_or("x") : "");
        return 0;
    case effGetParamDisplay:
        if (index == 0) {
            // Adding 0.5 before the cast rounds to the nearest percent: 0.256 gives 26.1 and shows
            // "26 %".
            Write(ptr, settings.firstParamText.value_or("") +
                           std::to_string(static_cast<int>(instance.params[0] * 100 + 0.5f)) + " %");
        }
        return 0;
    case effGetProgram:
        return instance.program;
    case effSetProgram:
        Log("program " + std::to_string(value));
        instance.program = static_cast<std::int32_t>(value);
        if (settings.tamperOnProgram)
            settings.tamperOnProgram(*effect);
        // Program 2 sets P1 to 0.2. The host hears of it while its own effSetProgram call is still
        // running, so it must cope with being called back from there.
        if (settings.programsLoadParams && instance.params.size() > 1) {
            instance.params[1] = static_cast<float>(value) / 10;
            control.host(effect, audioMasterAutomate, 1, 0, nullptr, instance.params[1]);
        }
        return 0;
    case effGetProgramName:
        WriteProgramName(ptr, instance.programNames.at(static_cast<std::size_t>(instance.program)));
        return 0;
    case effSetProgramName:
        control.setProgramName = static_cast<const char*>(ptr);
        instance.programNames.at(static_cast<std::size_t>(instance.program)) = static_cast<const char*>(ptr);
        return 0;
    case effGetProgramNameIndexed:
        // An index out of range is answered with 0 and nothing is written, while effGetProgramName
        // throws for a program out of range.
        if (!settings.indexedProgramNames || index < 0 || index >= static_cast<int>(instance.programNames.size()))
            return 0;
        WriteProgramName(ptr, instance.programNames[static_cast<std::size_t>(index)]);
        return 1;
    case effGetChunk:
        return GetChunk(instance, static_cast<void**>(ptr));
    case effSetChunk:
        SetChunk(instance, index, value, ptr);
        return 0;
    case effGetEffectName:
        Write(ptr, settings.name);
        return 1;
    case effGetVendorString:
        Write(ptr, "Test Vendor");
        return 1;
    case effGetProductString:
        Write(ptr, "Test Product");
        return 1;
    case effGetPlugCategory:
        return settings.category;
    case effGetInputProperties:
    case effGetOutputProperties:
        Write(ptr, (opcode == effGetInputProperties ? "In " : "Out ") + std::to_string(index + 1));
        return 1;
    case effCanDo:
        return CanDoAnswer(static_cast<const char*>(ptr));
    case effGetTailSize:
        return settings.tail;
    // The host gets a pointer to the setting itself, not to a copy, so it outlives the instance
    // and shows later changes to the setting.
    case effEditGetRect:
        Log("editGetRect");
        *static_cast<ERect**>(ptr) = &control.settings.editorRect;
        return 1;
    case effEditOpen:
        Log("editOpen");
        control.editorParent = ptr;
        return 1;
    case effEditClose:
        Log("editClose");
        return 0;
    default:
        return 0;
    }
}

// The exception comes after the work. An effClose that throws has therefore already deleted the
// instance, and the check reads only the control.
VstIntPtr Dispatcher(AEffect* effect, std::int32_t opcode, std::int32_t index, VstIntPtr value, void* ptr, float opt) {
    const VstIntPtr answer = Answer(effect, opcode, index, value, ptr, opt);
    ThrowIfAsked(std::ranges::find(control.settings.throwingOpcodes, opcode) != control.settings.throwingOpcodes.end());
    return answer;
}

// The caller gets the sole instance by raw pointer; only effClose frees it and takes it out of the
// live count.
Instance* MakeInstance(std::int32_t uniqueID, bool isShell) {
    const auto& settings = control.settings;
    auto* instance = new Instance;
    instance->isShell = isShell;
    instance->params.assign(static_cast<std::size_t>(settings.params), 0.0f);
    if (!instance->params.empty())
        instance->params[0] = 0.5f;
    for (int program = 0; program < settings.programs; ++program) {
        // The letters start again after 26 programs: with a length of 3, program 27 is named
        // "bbb".
        const auto letter = static_cast<char>('a' + program % 26);
        instance->programNames.push_back(settings.programNameLength > 0
                                             ? std::string(settings.programNameLength, letter)
                                             : "Program " + std::to_string(program));
    }
    // Program 0 is the current one even when there are no programs, so one empty name keeps
    // effGetProgramName and effSetProgramName within range.
    if (instance->programNames.empty())
        instance->programNames.emplace_back();

    AEffect& effect = instance->effect;
    effect.magic = kEffectMagic;
    effect.dispatcher = Dispatcher;
    effect.setParameter = SetParameter;
    effect.getParameter = GetParameter;
    effect.processReplacing = RenderOrThrow;
    effect.numPrograms = settings.programs;
    effect.numParams = settings.params;
    effect.numInputs = settings.inputs;
    effect.numOutputs = settings.outputs;
    effect.flags = effFlagsCanReplacing | (settings.editor ? effFlagsHasEditor : 0) |
                   (settings.chunks ? effFlagsProgramChunks : 0) | (settings.synth ? effFlagsIsSynth : 0);
    effect.initialDelay = settings.latency;
    effect.object = instance;
    effect.uniqueID = uniqueID;
    control.lastEffect = &effect;
    control.dispatcher = Dispatcher;
    ++control.liveInstances;
    // Comes last, so that its changes to the record are not overwritten by the regular values.
    if (settings.tamperOnMake)
        settings.tamperOnMake(effect);
    return instance;
}

/// A host program, which cannot reach the control, sets the size of the state through the environment.
void ApplyEnvironment(Quarx::Testing::TestPluginSettings& settings) {
    if (const char* params = std::getenv("QUARX_TEST_PARAMS"))
        settings.params = static_cast<std::int32_t>(std::strtol(params, nullptr, 10));
    if (const char* bytes = std::getenv("QUARX_TEST_CHUNK_BYTES")) {
        settings.chunks = true;
        settings.chunkBytes = std::strtoul(bytes, nullptr, 10);
    }
}

} // namespace

TEST_PLUGIN_EXPORT TestPluginControl* TestPluginGetControl() {
    return &control;
}

// The host is asked with a null effect, as no record exists yet. Its answers are stored before the
// entry can fail, so a test can read them even when null is returned.
TEST_PLUGIN_EXPORT AEffect* VSTPluginMain(audioMasterCallback host) {
    ApplyEnvironment(control.settings);
    control.host = host;
    const auto shellID = static_cast<std::int32_t>(host(nullptr, audioMasterCurrentId, 0, 0, nullptr, 0));
    control.shellIDDuringEntry = shellID;
    control.sampleRateDuringEntry = host(nullptr, audioMasterGetSampleRate, 0, 0, nullptr, 0);
    control.blockSizeDuringEntry = host(nullptr, audioMasterGetBlockSize, 0, 0, nullptr, 0);
    const auto& settings = control.settings;
    if (settings.failEntry)
        return nullptr;
    // An empty list gives an ordinary plug-in. Otherwise id 0 gives the shell itself, a listed id
    // gives that sub-plug-in, and an unlisted one gives null.
    if (settings.shell.empty())
        return &MakeInstance(settings.uniqueID, false)->effect;
    if (shellID == 0)
        return &MakeInstance(settings.uniqueID, true)->effect;
    const auto entry = std::ranges::find(settings.shell, shellID, &std::pair<std::int32_t, std::string>::first);
    return entry == settings.shell.end() ? nullptr : &MakeInstance(shellID, false)->effect;
}
