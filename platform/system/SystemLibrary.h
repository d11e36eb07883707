#pragma once

#include <mutex>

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

private:
    const char* m_name;
    std::once_flag m_loading;
    void* m_library = nullptr;
};

} // namespace Quarx::Platform
