/*
 * The first look-up loads the library, once for all threads; a failed load is remembered and not
 * tried again.
 */
#include "platform/system/SystemLibrary.h"

#include <dlfcn.h>

namespace Quarx::Platform {

void* CSystemLibrary::FindFunction(const char* name) {
    std::call_once(m_loading, [this] {
        m_library = dlopen(m_name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!m_library)
            m_failure = dlerror();
    });
    return m_library ? dlsym(m_library, name) : nullptr;
}

} // namespace Quarx::Platform
