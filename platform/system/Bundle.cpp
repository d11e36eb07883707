#include "platform/system/Bundle.h"

#include <dlfcn.h>
#include <filesystem>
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

    std::vector<fs::path> libraries;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->path().extension() == kLibraryExtension)
            libraries.push_back(entry->path());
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
    // The functions of the system's libraries that come in with the module are bound when first called, as a program's
    // are: most are never called. Our own modules and libraries are linked to bind theirs at load, so that the audio
    // thread never waits for the loader.
    const int flags = RTLD_LAZY | RTLD_LOCAL | (residence == EResidence::kForGood ? RTLD_NODELETE : 0);
    if (!executable.empty())
        m_library = dlopen(executable.c_str(), flags);
    return m_library != nullptr;
}

void* CBundle::GetFunction(const char* name) const {
    return m_library && name ? dlsym(m_library, name) : nullptr;
}

std::string GetProgramPath() {
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error);
}

} // namespace Quarx::Platform
