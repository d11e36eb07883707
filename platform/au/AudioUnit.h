#pragma once

#include "platform/au/ComponentManager.h"

#include <memory>

// The calls through which a host drives an open unit. Each answers `badComponentInstance` for a null unit,
// `kUnitThrewErr` when the unit let an exception out, and otherwise what the unit answers. Each goes through the guard
// of foreign calls, since a unit is another maker's code.
namespace Quarx::Platform::AU {

/// What a call answers when the unit threw.
inline constexpr OSStatus kUnitThrewErr = -10899;

using AudioUnit = ComponentInstance;
using MusicDeviceComponent = AudioUnit;

OSStatus AudioUnitInitialize(AudioUnit unit);
OSStatus AudioUnitUninitialize(AudioUnit unit);
OSStatus AudioUnitReset(AudioUnit unit, AudioUnitScope scope, AudioUnitElement element);
OSStatus AudioUnitGetPropertyInfo(AudioUnit unit, AudioUnitPropertyID property, AudioUnitScope scope,
                                  AudioUnitElement element, UInt32* size, Boolean* writable);
OSStatus AudioUnitGetProperty(AudioUnit unit, AudioUnitPropertyID property, AudioUnitScope scope,
                              AudioUnitElement element, void* data, UInt32* size);
OSStatus AudioUnitSetProperty(AudioUnit unit, AudioUnitPropertyID property, AudioUnitScope scope,
                              AudioUnitElement element, const void* data, UInt32 size);
OSStatus AudioUnitGetParameter(AudioUnit unit, AudioUnitParameterID parameter, AudioUnitScope scope,
                               AudioUnitElement element, AudioUnitParameterValue* value);
OSStatus AudioUnitSetParameter(AudioUnit unit, AudioUnitParameterID parameter, AudioUnitScope scope,
                               AudioUnitElement element, AudioUnitParameterValue value, UInt32 bufferOffset);
OSStatus AudioUnitRender(AudioUnit unit, AudioUnitRenderActionFlags* flags, const AudioTimeStamp* timeStamp,
                         UInt32 outputBus, UInt32 frames, AudioBufferList* data);
OSStatus MusicDeviceMIDIEvent(MusicDeviceComponent unit, UInt32 status, UInt32 data1, UInt32 data2,
                              UInt32 offsetSampleFrame);
OSStatus MusicDeviceSysEx(MusicDeviceComponent unit, const UInt8* data, UInt32 length);

/// The monotonic clock in nanoseconds.
UInt64 AudioGetCurrentHostTime();

/// Frees a list made by `AllocateAudioBufferList`.
struct SAudioBufferListFree {
    void operator()(AudioBufferList* list) const;
};
using AudioBufferListPtr = std::unique_ptr<AudioBufferList, SAudioBufferListFree>;

/// A list of that many zeroed buffers.
AudioBufferListPtr AllocateAudioBufferList(UInt32 buffers);

} // namespace Quarx::Platform::AU
