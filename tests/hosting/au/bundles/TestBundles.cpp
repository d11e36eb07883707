/*
 * Writes a component bundle to disk that the host can discover, and opens single units from it
 * with a probe attached. WriteBundle lays out the code link, one resource file for each component
 * and, on request, a property list with the bundle's name. InstallTestUnits calls it once for the
 * shared set of units, and COpenUnit relies on that before it instantiates one. The remaining
 * helpers steer a unit through private properties or run the main loop until it is idle.
 */
#include "tests/hosting/au/bundles/TestBundles.h"

#include "hosting/au/AUDiscovery.h"
#include "hosting/values/PluginFolders.h"
#include "platform/au/CoreFoundation.h"
#include "platform/ui/RunLoop.h"
#include "tests/support/main/TestFiles.h"

#include <cstring>
#include <filesystem>

namespace Quarx::Testing::AU {

namespace {

// Resource ids count up from here and serve as file names, so the twelve test units get the files
// 128 to 139.
constexpr int16_t kFirstResource = 128;

// The record starts zeroed and each copy stops one byte short of its field, so a name that is too
// long is cut but still ends in a zero. The result is built with an explicit length, because the
// record contains zero bytes.
std::string ResourceBytes(const Thing& thing) {
    ThingResource resource{};
    resource.description = {thing.type, thing.subtype, kManufacturer, 0, 0};
    std::strncpy(resource.name, thing.name, sizeof resource.name - 1);
    std::strncpy(resource.entryPoint, kEntryPoint, sizeof resource.entryPoint - 1);
    return {reinterpret_cast<const char*>(&resource), sizeof resource};
}

} // namespace

std::string WriteBundle(const std::string& folder, const std::string& name, std::initializer_list<Thing> things,
                        const char* bundleName) {
    const std::string bundle = folder + "/" + name + ".component";
    const std::string code = bundle + "/Contents/x86_64-linux/" + name + ".so";
    std::filesystem::create_directories(std::filesystem::path(code).parent_path());
    // Creating a link fails when the path exists, for example after an earlier run. Removing a
    // path that does not exist is no error.
    std::filesystem::remove(code);
    // A link, so that every bundle runs one copy of the code. That lies outside the components folders, so the bundle
    // counts as one that the user chose, which a document may load too.
    std::filesystem::create_symlink(TEST_UNIT_PATH, code);
    Audio::PluginHost::RememberChosenPlugin(bundle);

    int16_t id = kFirstResource;
    for (const Thing& thing : things)
        WriteFile(bundle + "/Contents/Resources/" + name + ".rsrc/thng/" + std::to_string(id++), ResourceBytes(thing));
    // With a null name no property list is written, so the bundle has to be recognized without
    // one.
    if (bundleName) {
        const auto info = Platform::TRef<CDictionary>::Adopt(CFDictionaryCreateMutable(nullptr));
        CFDictionarySetValue(info.Get(), kCFBundleNameKey, CFSTR(bundleName));
        const std::vector<UInt8> bytes = WritePropertyList(info.Get());
        // Passes the length along, as the bytes of a property list need not end in a zero.
        WriteFile(bundle + "/Contents/Info.plist", {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    }
    return bundle;
}

std::string InstallTestUnits() {
    // A local static, so the bundle is written on the first call and later calls return the same
    // path. The names include odd forms on purpose for parsing: a maker without a name, a name
    // without a maker, and extra spaces after the colon.
    static const std::string bundle = WriteBundle(GetUserComponentsFolder(), "Test Units",
                                                  {{kAudioUnitType_Effect, kGainUnit, "Qtst: Gain"},
                                                   {kAudioUnitType_Output, MakeCode("xout"), "Qtst: Output"},
                                                   {kAudioUnitType_MusicDevice, kBypassUnit, "Qtst: Bypass"},
                                                   {kAudioUnitType_Generator, kGeneratorUnit, "Generator"},
                                                   {kAudioUnitType_Effect, kStereoElementsUnit, "Qtst: Stereo"},
                                                   {kAudioUnitType_Effect, kRefusingUnit, "Qtst: Refuser"},
                                                   {kAudioUnitType_Effect, kTwoOutputsUnit, "Qtst: Two"},
                                                   {kAudioUnitType_Effect, kCarbonUnit, "Qtst: Carbon"},
                                                   {kViewComponentType, kViewComponent, "Qtst: View"},
                                                   {kAudioUnitType_Panner, MakeCode("pann"), "Maker:"},
                                                   {kAudioUnitType_Effect, MakeCode("lead"), ":Lead"},
                                                   {kAudioUnitType_MIDIProcessor, MakeCode("echo"), "Maker:  Echo"}},
                                                  "Test Units");
    return bundle;
}

// Takes the type first, whereas COpenUnit takes the subtype first. Both are plain OSType values,
// so the compiler does not notice a swap.
Audio::AUHost::CAUComponentIdentity Identify(OSType type, OSType subtype) {
    return {type, subtype, kManufacturer};
}

// Leaves plugin null when the unit cannot be instantiated, and then attaches no probe. Callers who
// are not sure of the unit have to check plugin first.
COpenUnit::COpenUnit(OSType subtype, OSType type) {
    InstallTestUnits();
    plugin = Audio::AUHost::InstantiateAUPlugin(Identify(type, subtype));
    if (plugin)
        Attach(Unit(), probe);
}

void RunMainLoop() {
    // Goes on until a pass reports nothing more to do, so work that queues further work is run as
    // well.
    while (Platform::CRunLoop::GetMain()->RunOnce()) {
    }
}

void Attach(AudioUnit unit, TestUnitProbe& probe) {
    // The property's value is the pointer itself, hence the address of a pointer and its size. The
    // unit writes into the caller's probe, which has to stay in place while the unit reports to
    // it.
    TestUnitProbe* pointer = &probe;
    AudioUnitSetProperty(unit, kTestProperty_Probe, kAudioUnitScope_Global, 0, &pointer, sizeof pointer);
}

// Takes seconds, which the processor turns into frames at its own rate. The tests set it before
// Init.
void SetLatency(AudioUnit unit, Float64 seconds) {
    AudioUnitSetProperty(unit, kTestProperty_Latency, kAudioUnitScope_Global, 0, &seconds, sizeof seconds);
}

} // namespace Quarx::Testing::AU
