/*
 * Picks the GLU or the GL library by the name's prefix and asks it for the function.
 */
#include "platform/opengl/library/OpenGLCall.h"

#include "platform/system/SystemLibrary.h"

#include <cstring>

namespace Quarx::Platform {

void* FindOpenGLFunction(const char* name) {
    // Both objects are built once, on the first lookup.
    static CSystemLibrary openGL("libGL.so.1");
    static CSystemLibrary utilities("libGLU.so.1");
    constexpr const char* kUtilitiesPrefix = "glu";
    const bool isUtility = std::strncmp(name, kUtilitiesPrefix, std::strlen(kUtilitiesPrefix)) == 0;
    return (isUtility ? utilities : openGL).FindFunction(name);
}

} // namespace Quarx::Platform
