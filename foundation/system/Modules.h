#pragma once

#include "foundation/core/CharString.h"

namespace Quarx::Platform {
class CBundle;
}

namespace Quarx::System {

/// Where a loaded executable image lives.
class CModuleInfo {
public:
    /// Describes the host program.
    CModuleInfo() { SetFromAddress(nullptr); }

    /// The image that holds the address; without one, the image that holds the framework.
    static CModuleInfo FromAddress(const void* address = nullptr);

    /// An address that lies in no image, such as null, stands for the host program.
    void SetFromAddress(const void* address);

    /// Both are empty when the platform names no file.
    const char* GetPath() const { return m_path; }
    const char* GetFileName() const;

    const void* GetBaseAddress() const { return m_baseAddress; }

private:
    const void* m_baseAddress = nullptr;
    Core::CCharString m_path;
};

/// The dynamic loader, with lazy binding. A null handle means failure; `CloseLibrary` answers 0 for success.
void* OpenLibrary(const char* path);
void* GetLibrarySymbol(void* library, const char* name);
int CloseLibrary(void* library);
/// The calling thread's last loader error, once; empty when there is none.
Core::CCharString GetLibraryError();

/// The bundle with its code loaded, or null. The code stays mapped after `ReleaseBundle`.
Platform::CBundle* LoadBundle(const char* path);
/// Null when the bundle does not export the name, or when an argument is null.
void* GetBundleFunction(const Platform::CBundle* bundle, const char* name);
/// Ignores null.
void ReleaseBundle(Platform::CBundle* bundle);

} // namespace Quarx::System
