#pragma once

#include "platform/port/Resources.h"

namespace Quarx::Platform {
class CBundle;
}

using Quarx::Platform::Port::ResourceFileRef;

/// The bundle that the host opened; null while it is closed. Not retained for the caller.
extern "C" [[gnu::visibility("default")]] Quarx::Platform::CBundle* CProcessGroupGetBundleRef();

/// Retains the bundle, which may be null, and releases the one before it.
void SetPlugInBundle(Quarx::Platform::CBundle* bundle);

/// Begins a use of the bundle's "Contents/Resources" and makes it the current resource file. Answers the file that
/// was current. Without such a folder no file is current, and no resource is found.
ResourceFileRef UseResourceFile();

/// Ends a use; the last one closes the file.
void RestoreResourceFile(ResourceFileRef previous);

/// Keeps the plug-in's resource file current.
class CResourceScope {
public:
    CResourceScope() : m_previous(UseResourceFile()) {}
    ~CResourceScope() { RestoreResourceFile(m_previous); }
    CResourceScope(const CResourceScope&) = delete;
    CResourceScope& operator=(const CResourceScope&) = delete;

private:
    ResourceFileRef m_previous;
};

/// Keeps the plug-in's resource file open without making it current.
class CResourceFileUse {
public:
    CResourceFileUse();
    ~CResourceFileUse();
    CResourceFileUse(const CResourceFileUse&) = delete;
    CResourceFileUse& operator=(const CResourceFileUse&) = delete;
};
