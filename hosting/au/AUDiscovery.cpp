/*
 * Turns component bundles into lists of audio units, and stored identities back into open units.
 * Listing reads three codes from each resource, keeps a unit when its type is listed and the
 * Component Manager finds it, and takes the shown name from the component itself. Opening and
 * locating skip the resources and ask for the first component that matches the identity, so both
 * settle on the same one. Listing switches the current resource file while it runs and puts the
 * earlier one back.
 */
#include "hosting/au/AUDiscovery.h"

#include "foundation/system/FilePath.h"
#include "foundation/text/Utf8.h"
#include "gui/macos/HostWindows.h"
#include "hosting/log/HostingLog.h"
#include "platform/au/CoreFoundation.h"
#include "platform/system/ForeignCall.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace Quarx::Audio::AUHost {

using namespace Platform::AU;
using Platform::TRef;

namespace {

constexpr OSType kThingType = MakeCode("thng");
// Each resource must hold at least these 12 bytes: three codes of four bytes, in the order type,
// subtype, manufacturer.
constexpr size_t kIdentityBytes = 3 * sizeof(OSType);
// Just a starting size, since GetComponentInfo resizes the handles to fit what it writes.
constexpr size_t kInfoHandleSize = 4;

// ReadEntry drops other types from a listing. FindAUBundle and InstantiateAUPlugin do not look
// here, so they take an identity of another type as well.
constexpr OSType kListedTypes[] = {kAudioUnitType_Effect,        kAudioUnitType_MusicEffect, kAudioUnitType_MusicDevice,
                                   kAudioUnitType_MIDIProcessor, kAudioUnitType_Generator,   kAudioUnitType_Panner};

bool IsSpace(char character) {
    // std::isspace is undefined for negative values, and a char of a UTF-8 sequence can be
    // negative.
    return std::isspace(static_cast<unsigned char>(character)) != 0;
}

std::string_view TrimStart(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

/// The component's name as its information gives it, as well-formed UTF-8: a bundle's resource may hold it in another
/// encoding; none when the call fails.
std::optional<std::string> ReadComponentName(Component component) {
    const Handle name = NewHandle(kInfoHandleSize);
    const Handle information = NewHandle(kInfoHandleSize);
    ComponentDescription description{};
    std::optional<std::string> text;
    // The name comes as a Pascal string, with its length in the first byte and no terminator. The
    // cast keeps a length such as 200 from being read as -56.
    if (GetComponentInfo(component, &description, name, information, nullptr) == noErr)
        text.emplace(CoreUtilities::ToValidUtf8(std::string_view(*name + 1, static_cast<unsigned char>(**name))));
    DisposeHandle(name);
    DisposeHandle(information);
    return text;
}

Core::CCharString GetBundleName(CFBundleRef bundle, const char* path) {
    Core::CCharString name;
    GUI::CFStringToCharString(
        As<Platform::CString>(CFDictionaryGetValue(CFBundleGetInfoDictionary(bundle), kCFBundleNameKey)), name);
    return name.IsEmpty() ? System::CFilePath(path).GetFileNameWithoutExtension() : name;
}

std::optional<CAUPluginEntry> ReadEntry(Handle resource, const Core::CCharString& bundleName) {
    if (GetHandleSize(resource) < kIdentityBytes)
        return std::nullopt;
    OSType codes[3];
    std::memcpy(codes, *resource, kIdentityBytes);
    CAUPluginEntry entry{{codes[0], codes[1], codes[2]}, {}};
    if (std::ranges::find(kListedTypes, entry.identity.componentType) == std::end(kListedTypes))
        return std::nullopt;
    const ComponentDescription description = entry.identity.ToDescription();
    const Component component = FindNextComponent(nullptr, &description);
    if (!component)
        return std::nullopt;
    if (const std::optional<std::string> text = ReadComponentName(component); text && !text->empty()) {
        // Component names customarily read "Maker: Unit", so "Acme: Delay" is shown as "Delay"; a
        // name with nothing after the colon, as in "Acme:", gives way to the bundle's name.
        const size_t colon = text->find(':');
        const std::string_view name =
            colon == std::string::npos ? std::string_view(*text) : TrimStart(std::string_view(*text).substr(colon + 1));
        entry.name = name.empty() ? bundleName : Core::CCharString(name);
    }
    return entry;
}

/// Null, after telling that the unit was refused when it threw while it was made.
std::unique_ptr<CAUPluginAdapter> RefuseIfThrew(const Platform::CForeignCallWatch& making, const char* name) {
    if (making.HasFailed()) {
        const std::string text = PluginHost::QuotePluginName(name) +
                                 ": the plug-in is refused, since it failed unexpectedly " +
                                 "(it threw an exception) while it was made.";
        PluginHost::ReportToHostingLog(Core::IMessageLog::kError, text.c_str());
    }
    return nullptr;
}

} // namespace

const char* GetAUSystemFolder() {
    return GetSystemComponentsFolder();
}

const char* GetAUPluginExtension() {
    return "component";
}

std::vector<CAUPluginEntry> EnumerateAUBundle(const char* bundlePath) {
    std::vector<CAUPluginEntry> entries;
    if (!bundlePath || !*bundlePath)
        return entries;
    const auto url = TRef<CURL>::Adopt(CFURLCreateFromFileSystemRepresentation(
        nullptr, reinterpret_cast<const UInt8*>(bundlePath), static_cast<CFIndex>(std::strlen(bundlePath)), false));
    const auto bundle = TRef<CFBundle>::Adopt(CFBundleCreate(nullptr, url.Get()));
    if (!bundle)
        return entries;
    const Core::CCharString bundleName = GetBundleName(bundle.Get(), bundlePath);

    // Taken before the bundle's resources open, so that the caller's current file can be restored
    // at the end.
    const ResFileRefNum previous = CurResFile();
    const ResFileRefNum resources = CFBundleOpenBundleResourceMap(bundle.Get());
    UseResFile(resources);
    // Indexes start at 1, and Count1Resources and Get1IndResource look in the current resource
    // file alone, which is why UseResFile comes first.
    for (int16_t index = 1; index <= Count1Resources(kThingType); ++index) {
        const Handle resource = Get1IndResource(kThingType, index);
        if (!resource)
            continue;
        // An unlocked block may move when memory is allocated, and ReadEntry reads through a
        // pointer into it.
        HLock(resource);
        if (std::optional<CAUPluginEntry> entry = ReadEntry(resource, bundleName))
            entries.push_back(std::move(*entry));
        HUnlock(resource);
        ReleaseResource(resource);
    }
    CFBundleCloseBundleResourceMap(bundle.Get(), resources);
    UseResFile(previous);
    return entries;
}

std::vector<std::string> GetAUTrustedFolders() {
    std::vector<std::string> folders = {GetSystemComponentsFolder()};
    if (std::string user = GetUserComponentsFolder(); !user.empty())
        folders.push_back(std::move(user));
    return folders;
}

std::string FindAUBundle(const CAUComponentIdentity& identity) {
    // A code of 0 matches any component, so an empty identity would find an arbitrary one instead
    // of none.
    if (identity.IsEmpty())
        return {};
    const ComponentDescription description = identity.ToDescription();
    return GetComponentBundlePath(FindNextComponent(nullptr, &description));
}

std::unique_ptr<CAUPluginAdapter> InstantiateAUPlugin(const CAUComponentIdentity& identity) {
    if (identity.IsEmpty())
        return nullptr;
    const ComponentDescription description = identity.ToDescription();
    const Component component = FindNextComponent(nullptr, &description);
    if (!component)
        return nullptr;
    Core::CCharString name;
    Core::CCharString manufacturer;
    if (const std::optional<std::string> text = ReadComponentName(component); text && !text->empty()) {
        const size_t colon = text->find(':');
        // "Acme: Delay" gives the name "Delay" and the manufacturer "Acme". Without a colon, or
        // with one at the very start, the whole text is the name and the manufacturer stays empty.
        if (colon == std::string::npos || colon == 0) {
            name = Core::CCharString(std::string_view(*text));
        } else {
            name = Core::CCharString(TrimStart(std::string_view(*text).substr(colon + 1)));
            manufacturer = Core::CCharString(TrimEnd(std::string_view(*text).substr(0, colon)));
        }
    }
    // The watch starts before the open and spans the adapter's construction, so an exception in
    // either step counts as a refusal.
    const Platform::CForeignCallWatch making;
    const ComponentInstance unit = OpenComponent(component);
    if (!unit)
        return RefuseIfThrew(making, name);
    auto adapter = std::make_unique<CAUPluginAdapter>(unit, name, manufacturer, identity);
    if (!making.HasFailed())
        return adapter;
    adapter.reset();
    return RefuseIfThrew(making, name);
}

} // namespace Quarx::Audio::AUHost
