#include "platform/system/Bundle.h"

#include "platform/system/ForeignCall.h"
#include "platform/system/SharedObjectNeeds.h"

#include <dlfcn.h>
#include <filesystem>
#include <optional>
#include <vector>

namespace Quarx::Platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBinaryFolder = "Contents/x86_64-linux";
constexpr const char* kLibraryExtension = ".so";

std::string FindLibrary(const fs::path& folder, const std::string& name) {
    std::error_code error;
    const fs::path named = folder / (name + kLibraryExtension);
    if (fs::is_regular_file(named, error))
        return named;

    // Only a regular file, or a link to one: opening anything else, such as a named pipe, may wait for ever.
    std::vector<fs::path> libraries;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->path().extension() == kLibraryExtension && fs::is_regular_file(entry->path(), error))
            libraries.push_back(entry->path());
        error.clear();
    }
    return libraries.size() == 1 ? libraries.front() : "";
}

} // namespace

CBundle* CBundle::Create(const std::string& path) {
    std::error_code error;
    if (!fs::exists(path, error))
        return nullptr;
    // Given a bare name, the dynamic loader would search the system's library folders.
    const fs::path absolute = fs::absolute(path, error);
    return error ? nullptr : new CBundle(absolute.has_filename() ? absolute : absolute.parent_path());
}

CBundle::CBundle(std::string path) : m_path(std::move(path)) {
}

CBundle::~CBundle() {
    if (m_library)
        dlclose(m_library);
}

CBundle* CBundle::Retain() {
    ++m_references;
    return this;
}

void CBundle::Release() {
    if (--m_references == 0)
        delete this;
}

std::string CBundle::GetExecutablePath() const {
    std::error_code error;
    const fs::path root = m_path;
    if (fs::is_regular_file(root, error))
        return m_path;
    const std::string library = FindLibrary(root / kBinaryFolder, root.stem());
    return library.empty() ? FindLibrary(root, root.stem()) : library;
}

bool CBundle::LoadExecutable(EResidence residence) {
    if (m_library)
        return true;
    const std::string executable = GetExecutablePath();
    if (executable.empty())
        return false;
    // A module linked to bind its own symbols at load, as ours are, so that the audio thread never waits for the
    // loader, lets the functions of the system's libraries that come with it be bound at their first call, as a
    // program's are: most are never called. Any other module is bound whole at load, so that a function missing from
    // a foreign plug-in fails its loading, not the process at its first call.
    const std::optional<SSharedObjectNeeds> needs = ReadSharedObjectNeeds(executable);
    const int binding = needs && needs->bindsAtLoad ? RTLD_LAZY : RTLD_NOW;
    const int flags = binding | RTLD_LOCAL | (residence == EResidence::kForGood ? RTLD_NODELETE : 0);
    // Loading runs the module's initialisers, which are its maker's code.
    m_library = CallForeign({nullptr, executable.c_str(), "its loading"}, static_cast<void*>(nullptr),
                            [&] { return dlopen(executable.c_str(), flags); });
    return m_library != nullptr;
}

void* CBundle::GetFunction(const char* name) const {
    return m_library && name ? dlsym(m_library, name) : nullptr;
}

std::string GetProgramPath() {
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error);
}

std::string GetSharedLibraryFolder() {
    Dl_info image{};
    if (dladdr(reinterpret_cast<const void*>(&GetSharedLibraryFolder), &image) == 0 || !image.dli_fname)
        return {};
    return fs::path(image.dli_fname).parent_path();
}

} // namespace Quarx::Platform
