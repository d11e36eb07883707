/*
 * Creates, publishes and initialises the plug-in's one group for the host, and turns exceptions on
 * the way into result codes.
 */
#include "rtas-library/effect/entry/EntryPoints.h"

#include "rtas-library/DAEError.h"
#include "rtas-library/ResourceFile.h"

const GetRoutineProc _PI_GetRoutineDescriptor = &GetEntryRoutine;

Result NewMachOPlugIn(Quarx::Platform::CBundle* bundle) {
    if (GetPlugInGroup())
        return kErrorCheckFailed;
    SetPlugInBundle(bundle);
    try {
        CProcessGroupInterface* group = CreatePlugInGroup();
        if (!group)
            return kErrorNoProcessGroup;
        // Published before Initialize, so that code run from there can find the group. If
        // Initialize throws, the group stays until CloseMachOPlugIn.
        ExchangePlugInGroup(group);
        group->Initialize();
        return kNoError;
    } catch (const CDAEError& error) {
        return ShortResult(error.GetCode());
    } catch (...) {
        return kErrorUnexpected;
    }
}

void CloseMachOPlugIn() {
    delete ExchangePlugInGroup(nullptr);
    SetPlugInBundle(nullptr);
}
