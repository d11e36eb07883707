#pragma once

#include "host-app/Instance.h"
#include "rtas-library/effect/entry/EntryPoints.h"
#include "tests/rtas-library/fixture/TestEffect.h"

#include <gtest/gtest.h>

using namespace Quarx::HostApp;
using namespace TestEffect;

/// What `CreatePlugInGroup` calls; the test effect's group when empty.
extern std::function<CProcessGroupInterface*()> groupFactory;

inline const SEntryPoints kLinkedEntryPoints = {NewMachOPlugIn, CloseMachOPlugIn, &_PI_GetRoutineDescriptor};

/// The test effect inside the test program, where a test can look into its processes.
struct SLinkedEffect {
    explicit SLinkedEffect(const SHostSettings& settings = {}, const std::string& bundlePath = {})
        : host(settings), plugIn(host, kLinkedEntryPoints, bundlePath) {}

    CHost host;
    CPlugIn plugIn;
};

template <class Process = CGain>
Process& Inside(const CInstance& instance) {
    CProcessType& type = GetPlugInGroup()->GetProcessType(instance.GetType().id);
    return dynamic_cast<Process&>(*type.FindProcess(instance.GetProcessID()));
}
