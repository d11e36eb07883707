#pragma once

#include "platform/au/AUEventListener.h"

#include <string>
#include <vector>

// What the tests and the test unit agree on: the unit's kinds, its test properties and what it reports.
namespace Quarx::Testing::AU {

using namespace Platform::AU;

inline constexpr char kEntryPoint[] = "CreateTestAudioUnit";
inline constexpr OSType kManufacturer = MakeCode("Qtst");

/// The unit's kind is its subtype.
inline constexpr OSType kGainUnit = MakeCode("gain");           ///< any width, delay bypass, presets 5, 7 and 9
inline constexpr OSType kBypassUnit = MakeCode("byps");         ///< (1, 1) and (1, 2), with the bypass property
inline constexpr OSType kGeneratorUnit = MakeCode("gen2");      ///< (0, -2)
inline constexpr OSType kStereoElementsUnit = MakeCode("nost"); ///< no channel pairs, two stereo inputs, one output
inline constexpr OSType kRefusingUnit = MakeCode("refu");       ///< refuses stereo formats
inline constexpr OSType kTwoOutputsUnit = MakeCode("twob");     ///< one input, two outputs, any width
inline constexpr OSType kCarbonUnit = MakeCode("crbn");         ///< no view of its own, but a view component
inline constexpr OSType kThrowingUnit = MakeCode("thrw");       ///< its factory throws
inline constexpr OSType kViewComponentType = MakeCode("auvw");
inline constexpr OSType kViewComponent = MakeCode("cviw");

/// Parameter ids of every unit.
enum : AudioUnitParameterID {
    kGain = 0,     ///< linear gain 0 to 2, default 1, texts "x1.50"
    kMode = 1,     ///< indexed 0 to 2: "Off", "Low", "High"
    kSwitch = 3,   ///< boolean
    kCutoff = 7,   ///< hertz 20 to 20000, logarithmic, with a counted name
    kLength = 9,   ///< custom unit "furlongs"
    kControl = 11, ///< MIDI controller
    kOdd = 13      ///< a unit code that nothing names
};

enum : AudioUnitPropertyID {
    /// Set: a `TestUnitProbe*`, which the unit fills from then on.
    kTestProperty_Probe = 70000,
    /// Set: a `TestMIDIOutput`, which the unit sends at once.
    kTestProperty_SendMIDI,
    /// Set: two words, a parameter id and an event type, which the unit announces as its editor would.
    kTestProperty_Notify,
    /// Set: the latency in seconds.
    kTestProperty_Latency,
    /// Set: a `TestPull`, how the unit asks for its input.
    kTestProperty_Pull,
    /// Set: a word; not 0 puts into the class information a value that no property list can hold.
    kTestProperty_UnwritableClassInfo,
    /// Set: a word of `ThrowingCalls`, the calls that throw from then on.
    kTestProperty_Throw,
};

/// The calls of a unit that throw, as another maker's code may.
enum ThrowingCalls : UInt32 {
    kThrowInInitialize = 1 << 0,
    kThrowInUninitialize = 1 << 1,
    kThrowInRender = 1 << 2,
    kThrowInClassInfo = 1 << 3, ///< giving it and taking it
    kThrowInParameters = 1 << 4,
    kThrowInView = 1 << 5, ///< the view factory that the unit names
};

struct TestMIDIOutput {
    const MIDIPacketList* packets;
    AudioTimeStamp timeStamp;
};

struct TestPull {
    /// Buffers without storage, so that the host lends its own.
    bool withoutBuffers = false;
    /// Asks for this many more buffers than the bus has, and for one bus too many.
    UInt32 extraBuffers = 0;
};

struct TestUnitProbe {
    struct Render {
        UInt32 bus;
        UInt32 frames;
        Float64 sampleTime;
    };
    struct Note {
        UInt32 status;
        UInt32 data1;
        UInt32 data2;
        UInt32 offset;
    };
    struct Format {
        AudioUnitScope scope;
        AudioUnitElement element;
        UInt32 channels;
    };

    std::vector<Render> renders;
    std::vector<Note> notes;
    std::vector<UInt32> sysExLengths;
    std::vector<Format> formats;
    std::vector<SInt32> presentPresets;
    std::vector<std::string> presentPresetNames;
    int initializations = 0;
    /// What the last pull gave: the render callback's flags and the first samples of each buffer handed back.
    AudioUnitRenderActionFlags pullFlags = 0;
    /// The flags of the extra pull for a bus that the unit does not have.
    AudioUnitRenderActionFlags beyondPullFlags = 0;
    std::vector<float> pulledFirstSamples;
    std::vector<const void*> pulledData;
    /// What the host callbacks answered during the last render.
    Float64 beat = 0;
    Float64 tempo = 0;
    UInt32 samplesToNextBeat = 0;
    Float32 numerator = 0;
    UInt32 denominator = 0;
    Float64 downBeat = 0;
    Boolean playing = false;
    /// Of two questions in a row.
    Boolean changedFirst = false;
    Boolean changedSecond = false;
    Float64 samplePosition = 0;
};

} // namespace Quarx::Testing::AU
