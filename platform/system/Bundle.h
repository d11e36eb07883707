#pragma once

#include <atomic>
#include <string>

namespace Quarx::Platform {

/// A plug-in on disk, reference-counted: a shared object, alone or in a folder with its data.
///
/// A plain file is its own shared object. That of a folder "Name.extension" is looked for first in its
/// "Contents/x86_64-linux" and then in the folder itself; in either place it is "Name.so" or, failing that, the only
/// ".so" file there.
class CBundle {
public:
    enum class EResidence {
        kUntilReleased, ///< The code is unloaded with the last reference.
        kForGood        ///< The code stays mapped: for foreign modules, which may leave threads or callbacks behind.
    };

    /// A bundle with one reference, the caller's; null when nothing is at the path. Loads no code.
    static CBundle* Create(const std::string& path);

    /// [any] The last release deletes the bundle.
    CBundle* Retain();
    void Release();

    /// Absolute, without a trailing separator.
    const std::string& GetPath() const { return m_path; }

    /// Empty when the bundle holds no shared object.
    std::string GetExecutablePath() const;

    /// True when the shared object is loaded afterwards. Not thread-safe.
    bool LoadExecutable(EResidence residence = EResidence::kUntilReleased);

    /// The dynamic loader's handle, which module entry points expect; null until loaded.
    void* GetLibraryHandle() const { return m_library; }

    /// The address of an exported symbol; null when it is missing or nothing is loaded.
    void* GetFunction(const char* name) const;

private:
    explicit CBundle(std::string path);
    ~CBundle();

    std::string m_path;
    void* m_library = nullptr;
    std::atomic<int> m_references = 1;
};

/// Deleter that lets a `std::unique_ptr` hold one reference.
struct SBundleReleaser {
    void operator()(CBundle* bundle) const { bundle->Release(); }
};

/// The path of the running program; empty when the system does not tell.
std::string GetProgramPath();

/// The folder that holds this library, the platform layer's, and so our other shared libraries and the modules that lie
/// beside them; empty when the system does not tell.
std::string GetSharedLibraryFolder();

} // namespace Quarx::Platform
