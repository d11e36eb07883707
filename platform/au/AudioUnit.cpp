/*
 * Forwards a host's calls to the object behind a unit handle and keeps the unit's exceptions from
 * reaching the host. Each unit call goes through one helper that looks up the implementation,
 * refuses a null one and runs a small lambda under the guard for foreign code. Calls that check
 * their pointers do so before that lookup, so a null pointer answers paramErr even when the unit
 * is null too. The rest supplies the host clock and allocates variable-length buffer lists.
 */
#include "platform/au/AudioUnit.h"

#include "platform/system/Clock.h"
#include "platform/system/ForeignCall.h"

#include <cstddef>
#include <cstring>
#include <new>

namespace Quarx::Platform::AU {
namespace {

// The lambda receives the implementation by reference, so it needs no null check of its own.
// Because of noexcept, an exception that got past the guard would end the program instead of
// unwinding into the host.
template <class Call>
OSStatus WithUnit(AudioUnit unit, Call call) noexcept {
    IAudioUnitImplementation* implementation = GetImplementation(unit);
    if (!implementation)
        return badComponentInstance;
    return CallForeign({GetMethodTable(implementation)}, OSStatus{kUnitThrewErr},
                       [&] { return call(*implementation); });
}

} // namespace

OSStatus AudioUnitInitialize(AudioUnit unit) {
    return WithUnit(unit, [](IAudioUnitImplementation& implementation) { return implementation.Initialize(); });
}

OSStatus AudioUnitUninitialize(AudioUnit unit) {
    return WithUnit(unit, [](IAudioUnitImplementation& implementation) { return implementation.Uninitialize(); });
}

OSStatus AudioUnitReset(AudioUnit unit, AudioUnitScope scope, AudioUnitElement element) {
    return WithUnit(unit,
                    [&](IAudioUnitImplementation& implementation) { return implementation.Reset(scope, element); });
}

OSStatus AudioUnitGetPropertyInfo(AudioUnit unit, AudioUnitPropertyID property, AudioUnitScope scope,
                                  AudioUnitElement element, UInt32* size, Boolean* writable) {
    return WithUnit(unit, [&](IAudioUnitImplementation& implementation) {
        return implementation.GetPropertyInfo(property, scope, element, size, writable);
    });
}

OSStatus AudioUnitGetProperty(AudioUnit unit, AudioUnitPropertyID property, AudioUnitScope scope,
                              AudioUnitElement element, void* data, UInt32* size) {
    if (!data || !size)
        return paramErr;
    return WithUnit(unit, [&](IAudioUnitImplementation& implementation) {
        return implementation.GetProperty(property, scope, element, data, size);
    });
}

OSStatus AudioUnitSetProperty(AudioUnit unit, AudioUnitPropertyID property, AudioUnitScope scope,
                              AudioUnitElement element, const void* data, UInt32 size) {
    // A null data pointer goes through, unlike in AudioUnitGetProperty: whether a property accepts
    // it is for the unit to answer.
    return WithUnit(unit, [&](IAudioUnitImplementation& implementation) {
        return implementation.SetProperty(property, scope, element, data, size);
    });
}

OSStatus AudioUnitGetParameter(AudioUnit unit, AudioUnitParameterID parameter, AudioUnitScope scope,
                               AudioUnitElement element, AudioUnitParameterValue* value) {
    if (!value)
        return paramErr;
    return WithUnit(unit, [&](IAudioUnitImplementation& implementation) {
        return implementation.GetParameter(parameter, scope, element, value);
    });
}

OSStatus AudioUnitSetParameter(AudioUnit unit, AudioUnitParameterID parameter, AudioUnitScope scope,
                               AudioUnitElement element, AudioUnitParameterValue value, UInt32 bufferOffset) {
    return WithUnit(unit, [&](IAudioUnitImplementation& implementation) {
        return implementation.SetParameter(parameter, scope, element, value, bufferOffset);
    });
}

OSStatus AudioUnitRender(AudioUnit unit, AudioUnitRenderActionFlags* flags, const AudioTimeStamp* timeStamp,
                         UInt32 outputBus, UInt32 frames, AudioBufferList* data) {
    if (!timeStamp || !data)
        return paramErr;
    return WithUnit(unit, [&](IAudioUnitImplementation& implementation) {
        return implementation.Render(flags, timeStamp, outputBus, frames, data);
    });
}

OSStatus MusicDeviceMIDIEvent(MusicDeviceComponent unit, UInt32 status, UInt32 data1, UInt32 data2,
                              UInt32 offsetSampleFrame) {
    return WithUnit(unit, [&](IAudioUnitImplementation& implementation) {
        return implementation.MIDIEvent(status, data1, data2, offsetSampleFrame);
    });
}

OSStatus MusicDeviceSysEx(MusicDeviceComponent unit, const UInt8* data, UInt32 length) {
    if (!data)
        return paramErr;
    return WithUnit(unit, [&](IAudioUnitImplementation& implementation) { return implementation.SysEx(data, length); });
}

UInt64 AudioGetCurrentHostTime() {
    return GetMonotonicTime();
}

// Matches the raw operator new in AllocateAudioBufferList. It frees the list alone; sample memory
// that an mData points to stays with whoever supplied it.
void SAudioBufferListFree::operator()(AudioBufferList* list) const {
    ::operator delete(list);
}

AudioBufferListPtr AllocateAudioBufferList(UInt32 buffers) {
    // The list ends in an array, so its size is the part before the array plus the buffers: on a
    // 64-bit build 3 buffers take 8 + 3 * 16 = 56 bytes. With 0 buffers room for one remains, so
    // the block still covers a whole AudioBufferList.
    const size_t size = offsetof(AudioBufferList, mBuffers) + sizeof(AudioBuffer) * std::max<UInt32>(buffers, 1);
    void* memory = ::operator new(size);
    // Zeroing leaves each mData null and each mDataByteSize 0. The caller sets these and the
    // channel counts before the list can carry sound.
    std::memset(memory, 0, size);
    auto* list = static_cast<AudioBufferList*>(memory);
    list->mNumberBuffers = buffers;
    return AudioBufferListPtr(list);
}

} // namespace Quarx::Platform::AU
