/*
 * Opens the resource folder of the plug-in's bundle for the first use and closes it after the
 * last, counting uses under a mutex. The bundle has to be set before the first use, because its
 * path is read only then.
 */
#include "rtas-library/ResourceFile.h"

#include "platform/system/Bundle.h"

#include <mutex>
#include <utility>

using namespace Quarx::Platform;

namespace {

constexpr const char* kResourceFolder = "/Contents/Resources";

CBundle* plugInBundle = nullptr;

std::mutex fileMutex;
ResourceFileRef resourceFile = Port::kNoResourceFile;
int useCount = 0;

ResourceFileRef BeginUse() {
    const std::lock_guard lock(fileMutex);
    if (useCount == 0 && plugInBundle)
        resourceFile = Port::OpenResourceFile(plugInBundle->GetPath() + kResourceFolder);
    // Counts even when nothing was opened, so that each `EndUse` has its match.
    ++useCount;
    return resourceFile;
}

void EndUse() {
    const std::lock_guard lock(fileMutex);
    if (--useCount == 0)
        Port::CloseResourceFile(std::exchange(resourceFile, Port::kNoResourceFile));
}

} // namespace

CBundle* CProcessGroupGetBundleRef() {
    return plugInBundle;
}

void SetPlugInBundle(CBundle* bundle) {
    // Retains the new bundle before releasing the old, so setting the same one again cannot drop
    // its last reference.
    if (CBundle* previous = std::exchange(plugInBundle, bundle ? bundle->Retain() : nullptr))
        previous->Release();
}

ResourceFileRef UseResourceFile() {
    const ResourceFileRef previous = Port::GetCurrentResourceFile();
    Port::SetCurrentResourceFile(BeginUse());
    return previous;
}

void RestoreResourceFile(ResourceFileRef previous) {
    EndUse();
    Port::SetCurrentResourceFile(previous);
}

CResourceFileUse::CResourceFileUse() {
    BeginUse();
}

CResourceFileUse::~CResourceFileUse() {
    EndUse();
}
