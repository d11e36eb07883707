/*
 * Declares the data and interfaces through which a host and an audio processor exchange blocks of
 * sound, parameter changes and events. A ProcessData carries one block: it points to the bus
 * buffers, the change lists, the event lists and the time context, and IAudioProcessor::process
 * receives it. Both sides are compiled separately, so field order, field sizes and the order of
 * the virtual methods are a binary contract, part of which the static assertions check.
 */
#pragma once

#include "platform/vst3/Component.h"

namespace Steinberg::Vst {

using ParamID = uint32;
using ParamValue = double;
using SampleRate = double;
using TSamples = int64;
using TQuarterNotes = double;
using Sample32 = float;
using Sample64 = double;

enum ProcessModes : int32 { kRealtime, kPrefetch, kOffline };
enum SymbolicSampleSizes : int32 { kSample32, kSample64 };

/// Speakers and the arrangements of them that have names.
namespace SpeakerArr {

inline constexpr SpeakerArrangement kEmpty = 0;
// An arrangement is a set of speaker bits, so its channel count is the number of bits set: one
// here, and two for 0x3.
inline constexpr SpeakerArrangement kMono = 1 << 19;
inline constexpr SpeakerArrangement kStereo = 0x3;

} // namespace SpeakerArr

struct ProcessSetup {
    int32 processMode;
    int32 symbolicSampleSize;
    int32 maxSamplesPerBlock;
    SampleRate sampleRate;
};

struct AudioBusBuffers {
    int32 numChannels = 0;
    uint64 silenceFlags = 0;
    // Both members share one pointer's storage. The symbolicSampleSize of the ProcessData tells
    // which to read: kSample32 means the float buffers, kSample64 the double ones.
    union {
        Sample32** channelBuffers32 = nullptr;
        Sample64** channelBuffers64;
    };
};

struct Chord {
    uint8 keyNote;
    uint8 rootNote;
    int16 chordMask;
};

struct FrameRate {
    uint32 framesPerSecond;
    uint32 flags;
};

// The members have no initialisers, unlike those of ProcessData, so a plain local variable starts
// with indeterminate values. Value-initialise it or set each field, the state above all, before
// passing it on.
struct ProcessContext {
    // The bits whose names end in Valid tell which optional fields below hold real values; a
    // reader tests the bit before using the field. The first three bits describe the transport
    // itself. Bits combine, so playing with a valid tempo is 2 | 1024 = 1026.
    enum StatesAndFlags : uint32 {
        kPlaying = 1 << 1,
        kCycleActive = 1 << 2,
        kRecording = 1 << 3,
        kSystemTimeValid = 1 << 8,
        kProjectTimeMusicValid = 1 << 9,
        kTempoValid = 1 << 10,
        kBarPositionValid = 1 << 11,
        kCycleValid = 1 << 12,
        kTimeSigValid = 1 << 13,
        kSmpteValid = 1 << 14,
        kClockValid = 1 << 15,
        kContTimeValid = 1 << 17,
        kChordValid = 1 << 18,
    };

    uint32 state;
    double sampleRate;
    TSamples projectTimeSamples;
    int64 systemTime;
    TSamples continousTimeSamples;
    TQuarterNotes projectTimeMusic;
    TQuarterNotes barPositionMusic;
    TQuarterNotes cycleStartMusic;
    TQuarterNotes cycleEndMusic;
    double tempo;
    int32 timeSigNumerator;
    int32 timeSigDenominator;
    Chord chord;
    int32 smpteOffsetSubframes;
    FrameRate frameRate;
    int32 samplesToNextClock;
};

struct NoteOnEvent {
    int16 channel;
    int16 pitch;
    float tuning;
    float velocity;
    int32 length;
    int32 noteId;
};

struct NoteOffEvent {
    int16 channel;
    int16 pitch;
    float velocity;
    int32 noteId;
    float tuning;
};

// The struct holds only a pointer and a size, so copying an event copies no bytes, and the memory
// has to stay alive for as long as the event is read. The text pointers in the events below work
// the same way.
struct DataEvent {
    uint32 size;
    uint32 type;
    const uint8* bytes;
};

struct PolyPressureEvent {
    int16 channel;
    int16 pitch;
    float pressure;
    int32 noteId;
};

struct NoteExpressionValueEvent {
    uint32 typeId;
    int32 noteId;
    double value;
};

struct NoteExpressionTextEvent {
    uint32 typeId;
    int32 noteId;
    uint32 textLen;
    const TChar* text;
};

struct ChordEvent {
    int16 root;
    int16 bassNote;
    int16 mask;
    uint16 textLen;
    const TChar* text;
};

struct ScaleEvent {
    int16 root;
    int16 mask;
    uint16 textLen;
    const TChar* text;
};

struct LegacyMIDICCOutEvent {
    uint8 controlNumber;
    int8 channel;
    int8 value;
    int8 value2;
};

// One event with a common head and a payload chosen by its type. Copying it is a plain copy of 48
// bytes, whatever the type.
struct Event {
    enum EventFlags : uint16 { kIsLive = 1 << 0, kUserReserved1 = 1 << 14, kUserReserved2 = 1 << 15 };
    enum EventTypes : uint16 {
        kNoteOnEvent = 0,
        kNoteOffEvent = 1,
        kDataEvent = 2,
        kPolyPressureEvent = 3,
        kNoteExpressionValueEvent = 4,
        kNoteExpressionTextEvent = 5,
        kChordEvent = 6,
        kScaleEvent = 7,
        kLegacyMIDICCOutEvent = 65535,
    };

    int32 busIndex;
    // Counted in samples from the start of the block, not from the start of the project.
    int32 sampleOffset;
    TQuarterNotes ppqPosition;
    uint16 flags;
    uint16 type;
    // Only the member that matches the type may be read: kNoteOnEvent goes with noteOn, kDataEvent
    // with data. The largest member, the text expression with its aligned pointer, takes 24 bytes
    // and so fixes the size of the whole event.
    union {
        NoteOnEvent noteOn;
        NoteOffEvent noteOff;
        DataEvent data;
        PolyPressureEvent polyPressure;
        NoteExpressionValueEvent noteExpressionValue;
        NoteExpressionTextEvent noteExpressionText;
        ChordEvent chord;
        ScaleEvent scale;
        LegacyMIDICCOutEvent midiCCOut;
    };
};

// The sizes include padding. ProcessSetup has three int32 fields, 12 bytes, then 4 of padding so
// that the double starts at 16, which makes 24. Event has a head of 20 bytes padded to 24, and a
// union of 24.
static_assert(sizeof(ProcessSetup) == 24 && sizeof(AudioBusBuffers) == 24 && sizeof(Event) == 48);
// The state takes 4 bytes and is padded to 8. From there nine fields of 8 bytes reach 80, and the
// two time signature numbers reach 88, where the chord starts.
static_assert(offsetof(ProcessContext, sampleRate) == 8 && offsetof(ProcessContext, chord) == 88);
static_assert(sizeof(ProcessContext) == 112);

class IEventList : public FUnknown {
public:
    static constexpr FUID iid{0x3A2C4214, 0x346349FE, 0xB2C4F397, 0xB9695A44};

    virtual int32 getEventCount() = 0;
    virtual tresult getEvent(int32 index, Event& event) = 0;
    virtual tresult addEvent(Event& event) = 0;
};

/// The points of one parameter within a block.
class IParamValueQueue : public FUnknown {
public:
    static constexpr FUID iid{0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA};

    virtual ParamID getParameterId() = 0;
    virtual int32 getPointCount() = 0;
    virtual tresult getPoint(int32 index, int32& sampleOffset, ParamValue& value) = 0;
    virtual tresult addPoint(int32 sampleOffset, ParamValue value, int32& index) = 0;
};

class IParameterChanges : public FUnknown {
public:
    static constexpr FUID iid{0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D};

    virtual int32 getParameterCount() = 0;
    virtual IParamValueQueue* getParameterData(int32 index) = 0;
    virtual IParamValueQueue* addParameterData(const ParamID& id, int32& index) = 0;
};

struct ProcessData {
    int32 processMode = kRealtime;
    int32 symbolicSampleSize = kSample32;
    int32 numSamples = 0;
    int32 numInputs = 0;
    int32 numOutputs = 0;
    AudioBusBuffers* inputs = nullptr;
    AudioBusBuffers* outputs = nullptr;
    IParameterChanges* inputParameterChanges = nullptr;
    IParameterChanges* outputParameterChanges = nullptr;
    IEventList* inputEvents = nullptr;
    IEventList* outputEvents = nullptr;
    ProcessContext* processContext = nullptr;
};

// Five int32 fields make 20 bytes, padded to 24 for the first pointer; seven pointers of 8 bytes
// then end at 80. The assertion therefore holds only where pointers have 64 bits.
static_assert(offsetof(ProcessData, inputs) == 24 && sizeof(ProcessData) == 80);

class IAudioProcessor : public FUnknown {
public:
    static constexpr FUID iid{0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D};

    // Each pointer leads to an array with as many entries as the count beside it, one arrangement
    // for each bus.
    virtual tresult setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                       int32 numOuts) = 0;
    virtual tresult getBusArrangement(BusDirection direction, int32 index, SpeakerArrangement& arrangement) = 0;
    virtual tresult canProcessSampleSize(int32 symbolicSampleSize) = 0;
    virtual uint32 getLatencySamples() = 0;
    virtual tresult setupProcessing(ProcessSetup& setup) = 0;
    virtual tresult setProcessing(TBool state) = 0;
    virtual tresult process(ProcessData& data) = 0;
    virtual uint32 getTailSamples() = 0;
};

} // namespace Steinberg::Vst
