/*
 * Answers the RTAS entry code's request for a process group by forwarding it.
 */
#include "rtas-library/effect/entry/EntryPoints.h"
#include "rtas/RTASProcessGroup.h"

CProcessGroupInterface* CreatePlugInGroup() {
    return QuarxExt::RTASPlugin::CreateRTASProcessGroup();
}
