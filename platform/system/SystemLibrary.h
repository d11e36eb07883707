#pragma once

#include <mutex>
#include <string>

namespace Quarx::Platform {

/// A library of the system that only some runs need, found by the name that the loader knows it by (as a program's
/// own needs are) and loaded the first time that one of its functions is wanted, so that a run that never wants one
/// maps none of it. Once loaded it stays: such libraries leave types, threads and handlers behind.
class CSystemLibrary {
public:
    /// Loads nothing yet. The name must outlive the library.
    explicit CSystemLibrary(const char* name) : m_name(name) {}

    /// [any] The address of the function; null when the library or the function cannot be had.
    void* FindFunction(const char* name);

    /// [any] Sets `function` to the function of that name, of the type that the caller declares it to have. Answers
    /// whether there is one.
    template <class Function>
    bool Find(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(FindFunction(name));
        return function != nullptr;
    }

    /// [any] Whether the library is loaded: false before the first look-up, and after one that could not load it.
    bool IsLoaded() const { return m_library != nullptr; }

    /// [any] Why the library could not be loaded, in the loader's words; empty while it could be, or was not tried.
    const std::string& GetFailure() const { return m_failure; }

private:
    const char* m_name;
    std::once_flag m_loading;
    void* m_library = nullptr;
    std::string m_failure;
};

} // namespace Quarx::Platform
