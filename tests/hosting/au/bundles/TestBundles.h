#pragma once

#include "hosting/au/AUComponentIdentity.h"
#include "hosting/au/AUPluginAdapter.h"
#include "tests/hosting/au/unit/TestUnitProtocol.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace Quarx::Testing::AU {

/// One 'thng' resource.
struct Thing {
    OSType type;
    OSType subtype;
    const char* name;
};

/// Writes a bundle around the test unit's code. `bundleName` null leaves the bundle without a description.
std::string WriteBundle(const std::string& folder, const std::string& name, std::initializer_list<Thing> things,
                        const char* bundleName);

/// The bundle "Test Units", installed in the user's components folder once for the process.
std::string InstallTestUnits();

Audio::AUHost::CAUComponentIdentity Identify(OSType type, OSType subtype);

/// Delivers what waits on the main run loop.
void RunMainLoop();

/// A unit of the test bundle, opened as a hosted plug-in, that reports into its probe.
struct COpenUnit {
    explicit COpenUnit(OSType subtype, OSType type = kAudioUnitType_Effect);

    Audio::AUHost::CAUAudioProcessor& Processor() { return plugin->GetProcessor(); }
    AudioUnit Unit() { return Processor().GetUnit(); }

    TestUnitProbe probe;
    std::unique_ptr<Audio::AUHost::CAUPluginAdapter> plugin;
};

/// Tells the unit to report into the probe, which must outlive it.
void Attach(AudioUnit unit, TestUnitProbe& probe);
void SetLatency(AudioUnit unit, Float64 seconds);

} // namespace Quarx::Testing::AU
