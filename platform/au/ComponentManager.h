#pragma once

#include "platform/au/AudioUnitImplementation.h"

#include <cstddef>
#include <string>

// [any] Components are units of code that a host finds by their identity. Their bundles ("Name.component") lie in the
// components folders; each bundle's 'thng' resources describe its components.
namespace Quarx::Platform::AU {

/// A movable block of memory: a pointer to the pointer to its bytes.
using Handle = char**;

Handle NewHandle(size_t size);
void DisposeHandle(Handle handle);
size_t GetHandleSize(Handle handle);
/// Blocks never move here, so these keep no count.
inline void HLock(Handle) {
}
inline void HUnlock(Handle) {
}

/// The resources of the current resource file, counted from 1. A resource is a handle that `ReleaseResource` frees.
using ResFileRefNum = int16_t;
void UseResFile(ResFileRefNum file);
ResFileRefNum CurResFile();
int16_t Count1Resources(OSType type);
Handle Get1IndResource(OSType type, int16_t index);
void ReleaseResource(Handle resource);

struct ComponentDescription {
    OSType componentType;
    OSType componentSubType;
    OSType componentManufacturer;
    UInt32 componentFlags;
    UInt32 componentFlagsMask;
};

/// The layout of a 'thng' resource. The texts end with a zero.
struct ThingResource {
    ComponentDescription description;
    char name[256];
    char information[256];
    /// The exported `AudioUnitFactory` of the bundle's code.
    char entryPoint[64];
};

struct ComponentRecord;
using Component = ComponentRecord*;
using ComponentInstance = ComponentInstanceRecord*;

/// The folders that are searched: "/Library/Audio/Plug-ins/Components" and "Audio/Plug-ins/Components" in the user's
/// data folder.
const char* GetSystemComponentsFolder();
std::string GetUserComponentsFolder();

/// The next component after `previous` (or the first, for null) whose codes equal those of the description that are
/// not 0. A search from the start takes in bundles that have been added to the folders.
Component FindNextComponent(Component previous, const ComponentDescription* description);
/// The name and the information as length-prefixed texts; each handle is resized to fit. Any of the outputs may be
/// null.
OSStatus GetComponentInfo(Component component, ComponentDescription* description, Handle name, Handle information,
                          Handle icon);
/// The bundle whose code opening the component loads, as it was found in its folder; empty for null.
std::string GetComponentBundlePath(Component component);
/// Loads the component's code. Null when it cannot.
ComponentInstance OpenComponent(Component component);
OSStatus CloseComponent(ComponentInstance instance);

/// The unit that an instance runs; null for null.
IAudioUnitImplementation* GetImplementation(ComponentInstance instance);

} // namespace Quarx::Platform::AU
