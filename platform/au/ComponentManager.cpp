/*
 * Keeps a process-wide registry of the components found in two folders, opens them as instances,
 * and provides the handle and resource calls that go with them. A search that starts from null
 * scans the folders, turns the resources of new bundles into records and compares codes; later
 * calls walk on through the same list. Opening loads the bundle's code and calls the factory that
 * the record names. A mutex guards the list, while the records, unchanged once added, are read
 * without it.
 */
#include "platform/au/ComponentManager.h"

#include "platform/au/CoreFoundation.h"
#include "platform/port/Resources.h"
#include "platform/system/Bundle.h"
#include "platform/system/ForeignCall.h"
#include "platform/system/UserFolders.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace Quarx::Platform::AU {

struct ComponentRecord {
    ComponentDescription description;
    std::string name;
    std::string information;
    std::string entryPoint;
    std::string bundlePath;
};

// Members are destroyed in reverse order, so the unit goes first, while its bundle is still held.
// Keep the implementation declared after the bundle.
struct ComponentInstanceRecord {
    Component component = nullptr;
    std::unique_ptr<CBundle, SBundleReleaser> bundle;
    std::unique_ptr<IAudioUnitImplementation> implementation;
};

namespace {

constexpr char kBundleExtension[] = ".component";
constexpr OSType kThingType = MakeCode("thng");

// A handle is the address of `data`, which must stay the first member because the handle functions
// cast that address back to the block.
struct HandleBlock {
    char* data;
    size_t size;
};

/// Records are never removed, so that a `Component` stays valid for the process.
struct Registry {
    std::mutex mutex;
    std::vector<std::unique_ptr<ComponentRecord>> components;
    std::set<std::string> bundles;
};

Registry& GetRegistry() {
    static Registry* const registry = new Registry;
    return *registry;
}

// Stops at the first zero or after `room` characters, so a field without a closing zero is not
// read past its end.
std::string ReadText(const char* field, size_t room) {
    return {field, strnlen(field, room)};
}

void RegisterBundle(Registry& registry, const std::filesystem::path& bundle) {
    // The path is entered before the file is opened, so a later scan neither adds the bundle's
    // components twice nor retries a bundle that had no resource file.
    if (!registry.bundles.insert(bundle.string()).second)
        return;
    const Port::ResourceFileRef file = Port::OpenResourceFile(GetBundleResourceFolder(bundle.string()));
    if (file == Port::kNoResourceFile)
        return;
    // Listing and reading work on the current resource file, which is shared state. The earlier
    // choice is saved here and put back before the file closes.
    const Port::ResourceFileRef previous = Port::GetCurrentResourceFile();
    Port::SetCurrentResourceFile(file);
    for (const int16_t id : Port::ListResourceIDs(kThingType)) {
        const auto bytes = Port::ReadResource(kThingType, id);
        // A record takes 20 + 256 + 256 + 64 = 596 bytes. Shorter resources are skipped, and extra
        // bytes in longer ones are ignored.
        if (!bytes || bytes->size() < sizeof(ThingResource))
            continue;
        ThingResource thing;
        std::memcpy(&thing, bytes->data(), sizeof thing);
        registry.components.push_back(std::make_unique<ComponentRecord>(
            ComponentRecord{thing.description, ReadText(thing.name, sizeof thing.name),
                            ReadText(thing.information, sizeof thing.information),
                            ReadText(thing.entryPoint, sizeof thing.entryPoint), bundle.string()}));
    }
    Port::SetCurrentResourceFile(previous);
    Port::CloseResourceFile(file);
}

void ScanFolders(Registry& registry) {
    for (const std::string& folder : {std::string(GetSystemComponentsFolder()), GetUserComponentsFolder()}) {
        // With an error code, a folder that cannot be opened gives an empty loop instead of an
        // exception.
        std::error_code error;
        std::vector<std::filesystem::path> bundles;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.path().extension() == kBundleExtension)
                bundles.push_back(entry.path());
        }
        // Directory order is unspecified, so sorting makes the order of newly found components
        // repeatable.
        std::ranges::sort(bundles);
        for (const auto& bundle : bundles)
            RegisterBundle(registry, bundle);
    }
}

// A 0 in the wanted codes is a wildcard, a 0 in the candidate is not. Wanted {A, 0, C} fits {A, B,
// C} but not {D, B, C}. The flags and their mask are not compared.
bool Matches(const ComponentDescription& wanted, const ComponentDescription& candidate) {
    const auto fits = [](OSType code, OSType other) { return code == 0 || code == other; };
    return fits(wanted.componentType, candidate.componentType) &&
           fits(wanted.componentSubType, candidate.componentSubType) &&
           fits(wanted.componentManufacturer, candidate.componentManufacturer);
}

// Writes a length byte and then the text, cut to the 255 bytes that such a length can express.
// "Reverb" needs 7 bytes, the first holding 6. A block that is too small gets new bytes, so a
// pointer taken from the handle earlier goes stale while the handle stays valid. A larger block
// keeps its size.
void SetLengthPrefixed(Handle handle, const std::string& text) {
    auto* block = reinterpret_cast<HandleBlock*>(handle);
    const size_t length = std::min<size_t>(text.size(), 255);
    if (block->size < length + 1) {
        char* grown = new char[length + 1];
        delete[] block->data;
        block->data = grown;
        block->size = length + 1;
    }
    block->data[0] = static_cast<char>(length);
    std::memcpy(block->data + 1, text.data(), length);
}

} // namespace

Handle NewHandle(size_t size) {
    auto* block = new HandleBlock{new char[std::max<size_t>(size, 1)](), size};
    return &block->data;
}

void DisposeHandle(Handle handle) {
    auto* block = reinterpret_cast<HandleBlock*>(handle);
    if (!block)
        return;
    delete[] block->data;
    delete block;
}

size_t GetHandleSize(Handle handle) {
    return handle ? reinterpret_cast<HandleBlock*>(handle)->size : 0;
}

void UseResFile(ResFileRefNum file) {
    Port::SetCurrentResourceFile(file);
}

ResFileRefNum CurResFile() {
    return Port::GetCurrentResourceFile();
}

int16_t Count1Resources(OSType type) {
    return static_cast<int16_t>(Port::ListResourceIDs(type).size());
}

Handle Get1IndResource(OSType type, int16_t index) {
    const std::vector<int16_t> ids = Port::ListResourceIDs(type);
    if (index < 1 || index > static_cast<int>(ids.size()))
        return nullptr;
    const auto bytes = Port::ReadResource(type, ids[static_cast<size_t>(index - 1)]);
    if (!bytes)
        return nullptr;
    Handle handle = NewHandle(bytes->size());
    std::memcpy(*handle, bytes->data(), bytes->size());
    return handle;
}

void ReleaseResource(Handle resource) {
    DisposeHandle(resource);
}

const char* GetSystemComponentsFolder() {
    return "/Library/Audio/Plug-ins/Components";
}

std::string GetUserComponentsFolder() {
    const std::string data = GetUserFolder(EUserFolder::kData);
    return data.empty() ? data : data + "/Audio/Plug-ins/Components";
}

Component FindNextComponent(Component previous, const ComponentDescription* description) {
    if (!description)
        return nullptr;
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    // Rescanning is left to searches from the start. New records go to the end and existing ones
    // keep their addresses, so a walk in progress stays valid.
    if (!previous)
        ScanFolders(registry);
    auto next = registry.components.begin();
    if (previous) {
        // A `previous` that is not in the registry puts the search at the end, which gives null.
        next = std::ranges::find(registry.components, previous, &std::unique_ptr<ComponentRecord>::get);
        if (next != registry.components.end())
            ++next;
    }
    for (; next != registry.components.end(); ++next) {
        if (Matches(*description, (*next)->description))
            return next->get();
    }
    return nullptr;
}

OSStatus GetComponentInfo(Component component, ComponentDescription* description, Handle name, Handle information,
                          Handle) {
    if (!component)
        return badComponentInstance;
    if (description)
        *description = component->description;
    if (name)
        SetLengthPrefixed(name, component->name);
    if (information)
        SetLengthPrefixed(information, component->information);
    return noErr;
}

std::string GetComponentBundlePath(Component component) {
    return component ? component->bundlePath : std::string();
}

ComponentInstance OpenComponent(Component component) {
    if (!component)
        return nullptr;
    auto instance = std::make_unique<ComponentInstanceRecord>();
    instance->component = component;
    instance->bundle.reset(CBundle::Create(component->bundlePath));
    // A unit's code may leave classes and callbacks behind, so it stays loaded.
    if (!instance->bundle || !instance->bundle->LoadExecutable(CBundle::EResidence::kForGood))
        return nullptr;
    auto factory = reinterpret_cast<AudioUnitFactory>(instance->bundle->GetFunction(component->entryPoint.c_str()));
    if (!factory)
        return nullptr;
    // The factory receives the instance before the implementation is stored in it, so
    // GetImplementation gives null for it until the factory has returned.
    instance->implementation.reset(
        CallForeign({reinterpret_cast<const void*>(factory), nullptr, component->entryPoint.c_str()},
                    static_cast<IAudioUnitImplementation*>(nullptr),
                    [&] { return factory(component->description, instance.get()); }));
    // On success the caller owns the instance and ends it with CloseComponent. On failure the
    // unique pointer deletes it here.
    return instance->implementation ? instance.release() : nullptr;
}

OSStatus CloseComponent(ComponentInstance instance) {
    if (!instance)
        return badComponentInstance;
    delete instance;
    return noErr;
}

IAudioUnitImplementation* GetImplementation(ComponentInstance instance) {
    return instance ? instance->implementation.get() : nullptr;
}

} // namespace Quarx::Platform::AU
