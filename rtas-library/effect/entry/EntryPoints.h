#pragma once

#include "platform/host/Routines.h"
#include "rtas-library/ProcessGroupInterface.h"

/// The product supplies this: a new group, which the library then owns, or null. It may throw.
CProcessGroupInterface* CreatePlugInGroup();

/// [any] Stores the selector's routine, or null with `kErrorNoSuchRoutine`. At any time.
Result GetEntryRoutine(int32_t selector, RoutineAddress* routine);

extern "C" {

/// Creates and initialises the group; the bundle may be null. The host closes the plug-in after a failure too.
/// Refused with `kErrorCheckFailed` while a group exists.
[[gnu::visibility("default")]] Result NewMachOPlugIn(Quarx::Platform::CBundle* bundle);

/// Deletes the group with its processes and releases the bundle. A second call does nothing.
[[gnu::visibility("default")]] void CloseMachOPlugIn();

[[gnu::visibility("default")]] extern const GetRoutineProc _PI_GetRoutineDescriptor;
}
