#pragma once

#include "platform/au/AudioUnitTypes.h"

// The side of the interface that a component's code implements. Its bundle's 'thng' resources name it.
namespace Quarx::Platform {
class CWindow;
} // namespace Quarx::Platform

namespace Quarx::Platform::AU {

struct ComponentDescription;
struct ComponentInstanceRecord;

struct Float32Point {
    Float32 x;
    Float32 y;
};

/// One open unit. The host's calls reach it on the host's threads; a unit guards itself.
class IAudioUnitImplementation {
public:
    virtual ~IAudioUnitImplementation() = default;

    virtual OSStatus Initialize() = 0;
    virtual OSStatus Uninitialize() = 0;
    virtual OSStatus Reset(AudioUnitScope scope, AudioUnitElement element) = 0;

    virtual OSStatus GetPropertyInfo(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                                     UInt32* size, Boolean* writable) = 0;
    /// `size` holds the room on entry and the size written on return.
    virtual OSStatus GetProperty(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                                 void* data, UInt32* size) = 0;
    virtual OSStatus SetProperty(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                                 const void* data, UInt32 size) = 0;

    virtual OSStatus GetParameter(AudioUnitParameterID parameter, AudioUnitScope scope, AudioUnitElement element,
                                  AudioUnitParameterValue* value) = 0;
    virtual OSStatus SetParameter(AudioUnitParameterID parameter, AudioUnitScope scope, AudioUnitElement element,
                                  AudioUnitParameterValue value, UInt32 bufferOffset) = 0;

    virtual OSStatus Render(AudioUnitRenderActionFlags* flags, const AudioTimeStamp* timeStamp, UInt32 bus,
                            UInt32 frames, AudioBufferList* data) = 0;

    virtual OSStatus MIDIEvent(UInt32 status, UInt32 data1, UInt32 data2, UInt32 offsetSampleFrame) = 0;
    virtual OSStatus SysEx(const UInt8* data, UInt32 length) = 0;

    /// For the components that make editor views in windows of their own: puts a new view for the unit into the
    /// parent view, and answers it in `control`. The view belongs to the parent.
    virtual OSStatus CreateCarbonView(ComponentInstanceRecord* unit, CWindow* window, CView* parent,
                                      const Float32Point& location, const Float32Point& size, CView** control) {
        (void)unit, (void)window, (void)parent, (void)location, (void)size, (void)control;
        return badComponentSelector;
    }
};

/// The entry point that a component's resource names: a new unit that the caller owns, or null. `unit` is the
/// handle under which the host knows it, for the unit's notifications.
using AudioUnitFactory = IAudioUnitImplementation* (*)(const ComponentDescription& description,
                                                       ComponentInstanceRecord* unit);

} // namespace Quarx::Platform::AU
