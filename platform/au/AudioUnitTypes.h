/*
 * Declares the numbers, records and callback types that a host and a unit exchange. The values,
 * the field order and the field widths form a binary contract: a unit built elsewhere reads these
 * bytes directly, so they cannot be renumbered, reordered or resized on one side alone. Properties
 * carry much of the data: the host names a property ID, a scope and an element, and passes a
 * record as the untyped data block. Strings and run loops appear only as pointers, which is why
 * forward declarations suffice.
 */
#pragma once

#include "platform/port/PortTypes.h"

#include <cstdint>

namespace Quarx::Platform {
class CObject;
class CString;
class CRunLoop;
class CView;
} // namespace Quarx::Platform

// The records and codes through which a host and an audio unit talk. Fields carry the names that units expect.
namespace Quarx::Platform::AU {

using Port::FourCharCode;
using Port::MakeCode;

using OSStatus = int32_t;
using OSType = FourCharCode;
using Boolean = uint8_t;
using UInt8 = uint8_t;
using UInt16 = uint16_t;
using UInt32 = uint32_t;
using UInt64 = uint64_t;
using SInt32 = int32_t;
using Float32 = float;
using Float64 = double;
using CFIndex = long;

using CFTypeRef = CObject*;
using CFStringRef = CString*;
using CFRunLoopRef = CRunLoop*;

constexpr OSStatus noErr = 0;
constexpr OSStatus kAudioUnitErr_InvalidProperty = -10879;
constexpr OSStatus kAudioUnitErr_InvalidParameter = -10878;
constexpr OSStatus kAudioUnitErr_InvalidElement = -10877;
constexpr OSStatus kAudioUnitErr_FormatNotSupported = -10868;
constexpr OSStatus kAudioUnitErr_Uninitialized = -10867;
constexpr OSStatus kAudioUnitErr_InvalidScope = -10866;
constexpr OSStatus kAudioUnitErr_PropertyNotWritable = -10865;
constexpr OSStatus kAudioUnitErr_InvalidPropertyValue = -10851;
constexpr OSStatus kAudioUnitErr_CannotDoInCurrentContext = -10863;
constexpr OSStatus kAudioUnitErr_InvalidOfflineRender = -10848;
// As 32-bit patterns this is 0x80008000 and the next code 0x80008001. Those hexadecimal literals
// would be unsigned and too large for OSStatus, which the negative decimal form avoids.
constexpr OSStatus badComponentInstance = -2147450880;
constexpr OSStatus badComponentSelector = -2147450879;
constexpr OSStatus paramErr = -50;
constexpr OSStatus memFullErr = -108;

// Component types that units announce.
constexpr OSType kAudioUnitType_Output = MakeCode("auou");
constexpr OSType kAudioUnitType_MusicDevice = MakeCode("aumu");
constexpr OSType kAudioUnitType_MusicEffect = MakeCode("aumf");
constexpr OSType kAudioUnitType_MIDIProcessor = MakeCode("aumi");
constexpr OSType kAudioUnitType_Effect = MakeCode("aufx");
constexpr OSType kAudioUnitType_Generator = MakeCode("augn");
constexpr OSType kAudioUnitType_Panner = MakeCode("aupn");

using AudioUnitPropertyID = UInt32;
using AudioUnitScope = UInt32;
using AudioUnitElement = UInt32;
using AudioUnitParameterID = UInt32;
using AudioUnitParameterValue = Float32;

// An element number has meaning only within its scope: element 1 of the input scope is the second
// input bus, while element 1 of the output scope is the second output bus.
constexpr AudioUnitScope kAudioUnitScope_Global = 0;
constexpr AudioUnitScope kAudioUnitScope_Input = 1;
constexpr AudioUnitScope kAudioUnitScope_Output = 2;

// The fixed underlying type lets these names pass as AudioUnitPropertyID without a cast. The
// numbers have gaps, so a new entry needs its explicit value; left out, it would simply count on
// from the entry before.
enum : AudioUnitPropertyID {
    kAudioUnitProperty_ClassInfo = 0,
    kAudioUnitProperty_SampleRate = 2,
    kAudioUnitProperty_ParameterList = 3,
    kAudioUnitProperty_ParameterInfo = 4,
    kAudioUnitProperty_StreamFormat = 8,
    kAudioUnitProperty_ElementCount = 11,
    kAudioUnitProperty_Latency = 12,
    kAudioUnitProperty_SupportedNumChannels = 13,
    kAudioUnitProperty_MaximumFramesPerSlice = 14,
    kAudioUnitProperty_ParameterValueStrings = 16,
    kAudioUnitProperty_GetUIComponentList = 18,
    kAudioUnitProperty_TailTime = 20,
    kAudioUnitProperty_BypassEffect = 21,
    kAudioUnitProperty_SetRenderCallback = 23,
    kAudioUnitProperty_FactoryPresets = 24,
    kAudioUnitProperty_HostCallbacks = 27,
    kAudioUnitProperty_ParameterStringFromValue = 33,
    kAudioUnitProperty_PresentPreset = 36,
    kAudioUnitProperty_ParameterValueFromString = 38,
    kAudioUnitProperty_MIDIOutputCallback = 48,
    kAudioUnitProperty_CocoaUI = 4013,
};

using AudioUnitRenderActionFlags = UInt32;
constexpr AudioUnitRenderActionFlags kAudioUnitRenderAction_OutputIsSilence = 1u << 4;

struct SMPTETime {
    int16_t mSubframes;
    int16_t mSubframeDivisor;
    UInt32 mCounter;
    UInt32 mType;
    UInt32 mFlags;
    int16_t mHours;
    int16_t mMinutes;
    int16_t mSeconds;
    int16_t mFrames;
};

// These bits go into mFlags of AudioTimeStamp and tell which fields hold a value. With 3 both the
// sample time and the host time can be read; with 1 only the sample time.
constexpr UInt32 kAudioTimeStampSampleTimeValid = 1u << 0;
constexpr UInt32 kAudioTimeStampHostTimeValid = 1u << 1;

struct AudioTimeStamp {
    Float64 mSampleTime;
    UInt64 mHostTime;
    Float64 mRateScalar;
    UInt64 mWordClockTime;
    SMPTETime mSMPTETime;
    UInt32 mFlags;
    UInt32 mReserved;
};

// With non-interleaved audio each buffer holds one channel, so mNumberChannels is 1 and stereo
// takes two buffers. For 512 frames of 32-bit float mDataByteSize is then 2048.
struct AudioBuffer {
    UInt32 mNumberChannels;
    UInt32 mDataByteSize;
    void* mData;
};

/// Variable length: `mBuffers` has `mNumberBuffers` entries. Make one with `AllocateAudioBufferList`.
struct AudioBufferList {
    UInt32 mNumberBuffers;
    // Declared with one entry, but the others follow it in memory. sizeof(AudioBufferList) thus
    // counts one buffer, and copying a list by value loses those after the first.
    AudioBuffer mBuffers[1];
};

constexpr OSType kAudioFormatLinearPCM = MakeCode("lpcm");
constexpr UInt32 kAudioFormatFlagIsFloat = 1u << 0;
constexpr UInt32 kAudioFormatFlagIsPacked = 1u << 3;
constexpr UInt32 kAudioFormatFlagIsNonInterleaved = 1u << 5;

// Without interleaving the byte counts describe one channel, not the whole frame. Stereo 32-bit
// float then has flags 1 + 8 + 32 = 41, 2 channels and 4 bytes per frame; interleaved, the same
// sound has flags 9 and 8 bytes per frame.
struct AudioStreamBasicDescription {
    Float64 mSampleRate;
    OSType mFormatID;
    UInt32 mFormatFlags;
    UInt32 mBytesPerPacket;
    UInt32 mFramesPerPacket;
    UInt32 mBytesPerFrame;
    UInt32 mChannelsPerFrame;
    UInt32 mBitsPerChannel;
    UInt32 mReserved;
};

/// A negative count stands for any number of channels; -1 on both sides means as many out as in.
struct AUChannelInfo {
    // Zero means no audio on that side: {0, 2} is an instrument with stereo output and no input.
    int16_t inChannels;
    int16_t outChannels;
};

using AURenderCallback = OSStatus (*)(void* inRefCon, AudioUnitRenderActionFlags* ioActionFlags,
                                      const AudioTimeStamp* inTimeStamp, UInt32 inBusNumber, UInt32 inNumberFrames,
                                      AudioBufferList* ioData);

// The two fields belong together: inputProcRefCon comes back as the inRefCon of each call, so what
// it points to must live as long as the callback is installed.
struct AURenderCallbackStruct {
    AURenderCallback inputProc;
    void* inputProcRefCon;
};

/// One MIDI message or a part of one. Packets follow each other without padding.
struct __attribute__((packed)) MIDIPacket {
    UInt64 timeStamp;
    UInt16 length;
    // 256 is the declared room, not the fill: length tells how many bytes count. In a list a
    // packet takes 10 + length bytes, so sizeof(MIDIPacket), 266, is not the step to the next one.
    UInt8 data[256];
};

struct __attribute__((packed)) MIDIPacketList {
    UInt32 numPackets;
    MIDIPacket packet[1];
};

// Steps past the 10 header bytes and the data: after a 3-byte note message the next packet starts
// 13 bytes on. The result can be unaligned, which the packed type permits. After the last packet
// it points past the list, so loops must count by numPackets.
inline MIDIPacket* MIDIPacketNext(const MIDIPacket* packet) {
    return const_cast<MIDIPacket*>(reinterpret_cast<const MIDIPacket*>(packet->data + packet->length));
}

using AUMIDIOutputCallback = OSStatus (*)(void* userData, const AudioTimeStamp* timeStamp, UInt32 midiOutNum,
                                          const MIDIPacketList* packets);

struct AUMIDIOutputCallbackStruct {
    AUMIDIOutputCallback midiOutputCallback;
    void* userData;
};

using HostCallback_GetBeatAndTempo = OSStatus (*)(void* inHostUserData, Float64* outCurrentBeat,
                                                  Float64* outCurrentTempo);
using HostCallback_GetMusicalTimeLocation = OSStatus (*)(void* inHostUserData, UInt32* outDeltaSampleOffsetToNextBeat,
                                                         Float32* outTimeSig_Numerator, UInt32* outTimeSig_Denominator,
                                                         Float64* outCurrentMeasureDownBeat);
using HostCallback_GetTransportState = OSStatus (*)(void* inHostUserData, Boolean* outIsPlaying,
                                                    Boolean* outTransportStateChanged,
                                                    Float64* outCurrentSampleInTimeLine, Boolean* outIsCycling,
                                                    Float64* outCycleStartBeat, Float64* outCycleEndBeat);
using HostCallback_GetTransportState2 = OSStatus (*)(void* inHostUserData, Boolean* outIsPlaying,
                                                     Boolean* outIsRecording, Boolean* outTransportStateChanged,
                                                     Float64* outCurrentSampleInTimeLine, Boolean* outIsCycling,
                                                     Float64* outCycleStartBeat, Float64* outCycleEndBeat);

// The host passes this as one property, and hostUserData is the first argument of each callback.
// transportStateProc2 differs from transportStateProc in that it also reports recording; standing
// last, it leaves the offsets of the other fields unaffected.
struct HostCallbackInfo {
    void* hostUserData;
    HostCallback_GetBeatAndTempo beatAndTempoProc;
    HostCallback_GetMusicalTimeLocation musicalTimeLocationProc;
    HostCallback_GetTransportState transportStateProc;
    HostCallback_GetTransportState2 transportStateProc2;
};

using AudioUnitParameterUnit = UInt32;

enum : AudioUnitParameterUnit {
    kAudioUnitParameterUnit_Generic = 0,
    kAudioUnitParameterUnit_Indexed = 1,
    kAudioUnitParameterUnit_Boolean = 2,
    kAudioUnitParameterUnit_Percent = 3,
    kAudioUnitParameterUnit_Seconds = 4,
    kAudioUnitParameterUnit_SampleFrames = 5,
    kAudioUnitParameterUnit_Phase = 6,
    kAudioUnitParameterUnit_Rate = 7,
    kAudioUnitParameterUnit_Hertz = 8,
    kAudioUnitParameterUnit_Cents = 9,
    kAudioUnitParameterUnit_RelativeSemiTones = 10,
    kAudioUnitParameterUnit_MIDINoteNumber = 11,
    kAudioUnitParameterUnit_MIDIController = 12,
    kAudioUnitParameterUnit_Decibels = 13,
    kAudioUnitParameterUnit_LinearGain = 14,
    kAudioUnitParameterUnit_Degrees = 15,
    kAudioUnitParameterUnit_EqualPowerCrossfade = 16,
    kAudioUnitParameterUnit_MixerFaderCurve1 = 17,
    kAudioUnitParameterUnit_Pan = 18,
    kAudioUnitParameterUnit_Meters = 19,
    kAudioUnitParameterUnit_AbsoluteCents = 20,
    kAudioUnitParameterUnit_Octaves = 21,
    kAudioUnitParameterUnit_BPM = 22,
    kAudioUnitParameterUnit_Beats = 23,
    kAudioUnitParameterUnit_Milliseconds = 24,
    kAudioUnitParameterUnit_Ratio = 25,
    // The label for such a parameter comes from unitName in AudioUnitParameterInfo, since the
    // number itself names no unit.
    kAudioUnitParameterUnit_CustomUnit = 26,
};

constexpr UInt32 kAudioUnitParameterFlag_CFNameRelease = 1u << 4;
constexpr UInt32 kAudioUnitParameterFlag_DisplayLogarithmic = 1u << 22;
constexpr UInt32 kAudioUnitParameterFlag_HasCFNameString = 1u << 27;
constexpr UInt32 kAudioUnitParameterFlag_IsReadable = 1u << 30;
constexpr UInt32 kAudioUnitParameterFlag_IsWritable = 1u << 31;

/// With `kAudioUnitParameterFlag_CFNameRelease` the host releases the two strings it receives.
struct AudioUnitParameterInfo {
    // The terminator counts among the 52 bytes, so at most 51 fit. With
    // kAudioUnitParameterFlag_HasCFNameString the name is in cfNameString, which has no such
    // limit.
    char name[52];
    CFStringRef unitName;
    UInt32 clumpID;
    CFStringRef cfNameString;
    AudioUnitParameterUnit unit;
    AudioUnitParameterValue minValue;
    AudioUnitParameterValue maxValue;
    AudioUnitParameterValue defaultValue;
    UInt32 flags;
};

/// The unit answers a string that the host releases.
struct AudioUnitParameterStringFromValue {
    AudioUnitParameterID inParamID;
    const AudioUnitParameterValue* inValue;
    CFStringRef outString;
};

// One record serves as request and answer: the host fills in the ID and the string, and the unit
// writes outValue.
struct AudioUnitParameterValueFromString {
    AudioUnitParameterID inParamID;
    CFStringRef inString;
    AudioUnitParameterValue outValue;
};

struct AUPreset {
    // Factory presets are numbered from 0 up; a negative number marks a user's own preset, which
    // presetName then identifies.
    SInt32 presetNumber;
    CFStringRef presetName;
};

} // namespace Quarx::Platform::AU
