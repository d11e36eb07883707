/*
 * Finds the image that holds an address, and wraps the dynamic loader and the loading of bundles
 * with checks for null handles.
 */
#include "foundation/system/Modules.h"

#include "platform/system/Bundle.h"

#include <dlfcn.h>
#include <link.h>
#include <memory>

namespace Quarx::System {

CModuleInfo CModuleInfo::FromAddress(const void* address) {
    // A variable of this code lies in the image that the code was linked into, so its address
    // finds that image.
    static const char inThisImage = 0;
    CModuleInfo module;
    module.SetFromAddress(address ? address : &inThisImage);
    return module;
}

void CModuleInfo::SetFromAddress(const void* address) {
    Dl_info image{};
    link_map* link = nullptr;
    const bool known = dladdr1(address, &image, reinterpret_cast<void**>(&link), RTLD_DL_LINKMAP) != 0;
    // An address in no image is kept as the base itself, and the path falls back to the program's.
    m_baseAddress = known ? image.dli_fbase : address;
    // The loader knows the program only by its first argument, which need not be a path.
    const bool isLibrary = known && link && *link->l_name;
    // The link map's name is empty for the main program, which therefore takes this fallback as
    // well.
    m_path = isLibrary ? image.dli_fname : Platform::GetProgramPath().c_str();
}

const char* CModuleInfo::GetFileName() const {
    return m_path.GetStringFrom(m_path.ReverseFindChar('/') + 1);
}

void* OpenLibrary(const char* path) {
    return dlopen(path, RTLD_LAZY);
}

void* GetLibrarySymbol(void* library, const char* name) {
    return library && name ? dlsym(library, name) : nullptr;
}

int CloseLibrary(void* library) {
    return library ? dlclose(library) : -1;
}

Core::CCharString GetLibraryError() {
    return dlerror();
}

Platform::CBundle* LoadBundle(const char* path) {
    std::unique_ptr<Platform::CBundle, Platform::SBundleReleaser> bundle(Platform::CBundle::Create(path ? path : ""));
    // A bundle whose code fails to load is released by the smart pointer; on success the caller
    // takes over the reference.
    return bundle && bundle->LoadExecutable(Platform::CBundle::EResidence::kForGood) ? bundle.release() : nullptr;
}

void* GetBundleFunction(const Platform::CBundle* bundle, const char* name) {
    return bundle ? bundle->GetFunction(name) : nullptr;
}

void ReleaseBundle(Platform::CBundle* bundle) {
    if (bundle)
        bundle->Release();
}

} // namespace Quarx::System
