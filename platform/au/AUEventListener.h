#pragma once

#include "platform/au/AudioUnit.h"

// [any] Notifications of a unit's parameters, delivered on the run loops of those who listen.
namespace Quarx::Platform::AU {

using AudioUnitEventType = UInt32;
constexpr AudioUnitEventType kAudioUnitEvent_ParameterValueChange = 0;
constexpr AudioUnitEventType kAudioUnitEvent_BeginParameterChangeGesture = 1;
constexpr AudioUnitEventType kAudioUnitEvent_EndParameterChangeGesture = 2;

struct AudioUnitParameter {
    AudioUnit mAudioUnit;
    AudioUnitParameterID mParameterID;
    AudioUnitScope mScope;
    AudioUnitElement mElement;
};

struct AudioUnitEvent {
    AudioUnitEventType mEventType;
    union {
        AudioUnitParameter mParameter;
    } mArgument;
};

class CEventListener;
using AUEventListenerRef = CEventListener*;

using AUEventListenerProc = void (*)(void* userData, void* object, const AudioUnitEvent* event, UInt64 hostTime,
                                     AudioUnitParameterValue value);

/// The main thread's loop, as the event loop of the older interface knows it.
using EventLoopRef = const void*;
EventLoopRef GetMainEventLoop();
CFRunLoopRef GetCFRunLoopFromEventLoop(EventLoopRef loop);

/// The procedure runs on the run loop. Value changes of one parameter that wait there together arrive as one.
OSStatus AUEventListenerCreate(AUEventListenerProc proc, void* userData, CFRunLoopRef runLoop, CFStringRef mode,
                               Float32 notificationInterval, Float32 valueChangeGranularity,
                               AUEventListenerRef* listener);
OSStatus AUEventListenerAddEventType(AUEventListenerRef listener, void* object, const AudioUnitEvent* event);
/// Tells every listener of the event but the sender. The unit may be closed by the time the event arrives, so the
/// value passed along is 0: a listener reads the parameter itself.
OSStatus AUEventListenerNotify(AUEventListenerRef sender, void* object, const AudioUnitEvent* event);
/// Once it returns, the procedure runs no more.
OSStatus AUListenerDispose(AUEventListenerRef listener);

} // namespace Quarx::Platform::AU
