#pragma once

#include "platform/ui/runtime/Class.h"

#include <initializer_list>
#include <vector>

namespace Quarx::Platform::AU {

/// This library comes and goes with the bundle that loads it, while the table of classes stays. Its classes leave the
/// table when it is unloaded, so that it can be loaded again. Declare one after the classes of its file.
class CClassesOfLibrary {
public:
    using Getter = CClass* (*)();

    CClassesOfLibrary(std::initializer_list<Getter> classes) : m_classes(classes) {}
    ~CClassesOfLibrary() {
        for (const Getter get : m_classes)
            get()->Dispose();
    }
    CClassesOfLibrary(const CClassesOfLibrary&) = delete;
    CClassesOfLibrary& operator=(const CClassesOfLibrary&) = delete;

private:
    std::vector<Getter> m_classes;
};

} // namespace Quarx::Platform::AU
