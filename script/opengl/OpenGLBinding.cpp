/*
 * Binds OpenGL to a script engine in a fixed order, and gives the OpenGL type names as aliases of
 * script primitives.
 */
#include "script/opengl/OpenGLBinding.h"

#include <angelscript.h>

#include <cstring>
#include <utility>

namespace Quarx::AngelScriptEngine {

void ImportOpenGLLibrary(AngelScript::asIScriptEngine& engine) {
    // Checked before the first registration, so a refusal leaves the engine without even the type
    // names.
    if (std::strstr(AngelScript::asGetLibraryOptions(), "AS_MAX_PORTABILITY"))
        return;
    // The types come first because the function declarations are parsed against them: `GLenum`
    // must be known before `glEnable` is registered.
    RegisterOpenGLTypes(engine);
    RegisterOpenGLConstants(engine);
    RegisterOpenGLFunctions(engine);
}

void RegisterOpenGLTypes(AngelScript::asIScriptEngine& engine) {
    // An alias must match its C type in size and kind, because native calls pass the script's
    // arguments on unconverted.
    constexpr std::pair<const char*, const char*> kTypes[] = {
        {"GLenum", "uint"},     {"GLboolean", "uint8"}, {"GLbitfield", "uint"}, {"GLbyte", "int8"},
        {"GLshort", "int16"},   {"GLint", "int"},       {"GLsizei", "int"},     {"GLubyte", "uint8"},
        {"GLushort", "uint16"}, {"GLuint", "uint"},     {"GLfloat", "float"},   {"GLclampf", "float"},
        {"GLdouble", "double"}, {"GLclampd", "double"},
    };
    for (const auto& [name, underlyingType] : kTypes)
        engine.RegisterTypedef(name, underlyingType);
}

} // namespace Quarx::AngelScriptEngine
