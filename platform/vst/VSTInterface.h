#pragma once

#include <cstddef>
#include <cstdint>

// The binary interface between a host and a VST 2.4 plug-in: the records, callbacks and codes that our host uses,
// laid out as plug-ins built for this platform expect them. Plug-ins may call in from any thread.
namespace Quarx::Platform::VST {

struct AEffect;

/// Pointer-sized, as are the `value` arguments and the answers of both dispatchers.
using VstIntPtr = std::intptr_t;

/// How a plug-in calls its host. `effect` is null while the plug-in is being created.
using audioMasterCallback = VstIntPtr (*)(AEffect* effect, std::int32_t opcode, std::int32_t index, VstIntPtr value,
                                          void* ptr, float opt);
/// How the host calls the plug-in.
using AEffectDispatcherProc = VstIntPtr (*)(AEffect* effect, std::int32_t opcode, std::int32_t index, VstIntPtr value,
                                            void* ptr, float opt);
using AEffectProcessProc = void (*)(AEffect* effect, float** inputs, float** outputs, std::int32_t frames);
using AEffectSetParameterProc = void (*)(AEffect* effect, std::int32_t index, float value);
using AEffectGetParameterProc = float (*)(AEffect* effect, std::int32_t index);
/// The export "VSTPluginMain", or "main", of a plug-in's shared object. Null on failure.
using VSTPluginMainProc = AEffect* (*)(audioMasterCallback host);

/// 'VstP': the `magic` of every effect.
inline constexpr std::int32_t kEffectMagic = 0x56737450;

/// One plug-in instance, made and freed by the plug-in. The host owns only the two reserved fields.
struct AEffect {
    std::int32_t magic;
    AEffectDispatcherProc dispatcher;
    AEffectProcessProc process; ///< Accumulating; obsolete.
    AEffectSetParameterProc setParameter;
    AEffectGetParameterProc getParameter;
    std::int32_t numPrograms;
    std::int32_t numParams;
    std::int32_t numInputs;
    std::int32_t numOutputs;
    std::int32_t flags;
    VstIntPtr resvd1; ///< The host's: its object for this instance.
    VstIntPtr resvd2;
    std::int32_t initialDelay; ///< The latency, in frames.
    std::int32_t realQualities;
    std::int32_t offQualities;
    float ioRatio;
    void* object; ///< The plug-in's.
    void* user;
    std::int32_t uniqueID;
    std::int32_t version;
    AEffectProcessProc processReplacing;
    void* processDoubleReplacing;
    char future[56];
};

enum VstAEffectFlags : std::int32_t {
    effFlagsHasEditor = 1 << 0,
    effFlagsCanReplacing = 1 << 4,
    effFlagsProgramChunks = 1 << 5,
    effFlagsIsSynth = 1 << 8,
};

/// The host's calls into a plug-in.
enum AEffectOpcodes : std::int32_t {
    effOpen = 0,
    effClose = 1,
    effSetProgram = 2,
    effGetProgram = 3,
    effSetProgramName = 4,
    effGetProgramName = 5,
    effGetParamLabel = 6,
    effGetParamDisplay = 7,
    effGetParamName = 8,
    effSetSampleRate = 10,
    effSetBlockSize = 11,
    effMainsChanged = 12,
    effEditGetRect = 13,
    effEditOpen = 14,
    effEditClose = 15,
    effEditIdle = 19,
    effGetChunk = 23,
    effSetChunk = 24,
    effProcessEvents = 25,
    effGetProgramNameIndexed = 29,
    effGetInputProperties = 33,
    effGetOutputProperties = 34,
    effGetPlugCategory = 35,
    effSetSpeakerArrangement = 42,
    effSetBypass = 44,
    effGetEffectName = 45,
    effGetVendorString = 47,
    effGetProductString = 48,
    effCanDo = 51,
    effGetTailSize = 52,
    effIdle = 53,
    effShellGetNextPlugin = 70,
};

/// A plug-in's calls into its host.
enum AudioMasterOpcodes : std::int32_t {
    audioMasterAutomate = 0,
    audioMasterVersion = 1,
    audioMasterCurrentId = 2,
    audioMasterGetTime = 7,
    audioMasterProcessEvents = 8,
    audioMasterSizeWindow = 15,
    audioMasterGetSampleRate = 16,
    audioMasterGetBlockSize = 17,
    audioMasterGetVendorString = 32,
    audioMasterGetProductString = 33,
    audioMasterGetVendorVersion = 34,
    audioMasterCanDo = 37,
    audioMasterGetLanguage = 38,
    audioMasterBeginEdit = 43,
    audioMasterEndEdit = 44,
};

enum VstPlugCategory : std::int32_t {
    kPlugCategUnknown = 0,
    kPlugCategEffect,
    kPlugCategSynth,
    kPlugCategAnalysis,
    kPlugCategMastering,
    kPlugCategSpacializer,
    kPlugCategRoomFx,
    kPlugSurroundFx,
    kPlugCategRestoration,
    kPlugCategOfflineProcess,
    kPlugCategShell,
    kPlugCategGenerator,
};

inline constexpr std::int32_t kVstLangEnglish = 1;
/// The answer of a plug-in that takes a view of ours, and not a window, as the parent of its editor.
inline constexpr VstIntPtr kViewAsParentAnswer = static_cast<VstIntPtr>(0xbeef0000);

/// The texts that the canDo calls of both sides ask about.
namespace CanDo {
inline constexpr const char* kBypass = "bypass";
inline constexpr const char* kReceiveTimeInfo = "receiveTimeInfo";
inline constexpr const char* kViewAsParent = "hasCockosViewAsConfig";
inline constexpr const char* kSizeWindow = "sizeWindow";
} // namespace CanDo

/// The editor's rectangle, in pixels.
struct ERect {
    std::int16_t top;
    std::int16_t left;
    std::int16_t bottom;
    std::int16_t right;
};

enum VstEventTypes : std::int32_t { kVstMidiType = 1, kVstSysExType = 6 };

struct VstEvent {
    std::int32_t type;
    std::int32_t byteSize; ///< Of the record, without these two fields.
    std::int32_t deltaFrames;
    std::int32_t flags;
    char data[16];
};

struct VstMidiEvent {
    std::int32_t type;
    std::int32_t byteSize;
    std::int32_t deltaFrames; ///< From the start of the block.
    std::int32_t flags;
    std::int32_t noteLength;
    std::int32_t noteOffset;
    char midiData[4];
    char detune;
    char noteOffVelocity;
    char reserved1;
    char reserved2;
};

/// A list of events; the declared room of two is a minimum, and lists are allocated as long as they need.
struct VstEvents {
    std::int32_t numEvents;
    VstIntPtr reserved;
    VstEvent* events[2];
};

/// The transport, as the host tells it with `audioMasterGetTime`.
struct VstTimeInfo {
    double samplePos;
    double sampleRate;
    double nanoSeconds;
    double ppqPos;
    double tempo;
    double barStartPos;
    double cycleStartPos;
    double cycleEndPos;
    std::int32_t timeSigNumerator;
    std::int32_t timeSigDenominator;
    std::int32_t smpteOffset; ///< In 80ths of a frame.
    std::int32_t smpteFrameRate;
    std::int32_t samplesToNextClock;
    std::int32_t flags;
};

enum VstTimeInfoFlags : std::int32_t {
    kVstTransportChanged = 1,
    kVstTransportPlaying = 1 << 1,
    kVstTransportCycleActive = 1 << 2,
    kVstTransportRecording = 1 << 3,
    kVstNanosValid = 1 << 8,
    kVstPpqPosValid = 1 << 9,
    kVstTempoValid = 1 << 10,
    kVstBarsValid = 1 << 11,
    kVstCyclePosValid = 1 << 12,
    kVstTimeSigValid = 1 << 13,
    kVstSmpteValid = 1 << 14,
};

enum VstSmpteFrameRate : std::int32_t {
    kVstSmpte24fps = 0,
    kVstSmpte25fps = 1,
    kVstSmpte2997fps = 2,
    kVstSmpte30fps = 3,
    kVstSmpte2997dfps = 4,
    kVstSmpte30dfps = 5,
    kVstSmpte239fps = 10,
    kVstSmpte249fps = 11,
    kVstSmpte599fps = 12,
    kVstSmpte60fps = 13,
};

struct VstPinProperties {
    char label[64];
    std::int32_t flags;
    std::int32_t arrangementType;
    char shortLabel[8];
    char future[48];
};

struct VstSpeakerProperties {
    float azimuth;
    float elevation;
    float radius;
    float reserved;
    char name[64];
    std::int32_t type;
    char future[28];
};

/// The declared room of eight speakers is a minimum; arrangements are allocated as long as they need.
struct VstSpeakerArrangement {
    std::int32_t type;
    std::int32_t numChannels;
    VstSpeakerProperties speakers[8];
};

enum VstSpeakerArrangementType : std::int32_t {
    kSpeakerArrUserDefined = -2,
    kSpeakerArrEmpty = -1,
    kSpeakerArrMono = 0,
    kSpeakerArrStereo = 1,
};

inline constexpr std::int32_t kSpeakerUndefined = 0x7fffffff;

// Plug-ins compiled for this platform see exactly these sizes and places.
static_assert(sizeof(void*) != 8 || sizeof(AEffect) == 192);
static_assert(sizeof(void*) != 8 || offsetof(AEffect, resvd1) == 64);
static_assert(sizeof(void*) != 8 || offsetof(AEffect, uniqueID) == 112);
static_assert(sizeof(void*) != 8 || offsetof(AEffect, processReplacing) == 120);
static_assert(sizeof(VstMidiEvent) == 32);
static_assert(sizeof(void*) != 8 || offsetof(VstEvents, events) == 16);
static_assert(sizeof(VstTimeInfo) == 88);
static_assert(sizeof(VstPinProperties) == 128);
static_assert(sizeof(VstSpeakerProperties) == 112);
static_assert(sizeof(VstSpeakerArrangement) == 8 + 8 * sizeof(VstSpeakerProperties));

} // namespace Quarx::Platform::VST
