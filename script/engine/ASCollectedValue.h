#pragma once

#include "script/engine/ASNativeTable.h"

#include <array>
#include <new>

namespace Quarx::AngelScriptEngine {

/// The behaviours of a value type whose values the garbage collector walks: made empty and destroyed in place, their
/// references told with `Enumerate` and let go with `Release`. Other constructors are the type's own rows.
template <class T, void (*Enumerate)(AngelScript::asIScriptEngine*, T&),
          void (*Release)(AngelScript::asIScriptEngine*, T&)>
class TCollectedValue {
public:
    /// [main] The rows to register beside the type's own.
    static std::array<SNativeBehaviour, 4> Behaviours() {
        using namespace AngelScript; // where `asFUNCTION` finds what it expands to
        return {{
            {asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(Construct)},
            {asBEHAVE_DESTRUCT, "void f()", asFUNCTION(Destruct)},
            {asBEHAVE_ENUMREFS, "void f(int&in)", asFUNCTION(Enumerate)},
            {asBEHAVE_RELEASEREFS, "void f(int&in)", asFUNCTION(Release)},
        }};
    }

private:
    static void Construct(void* memory) { new (memory) T(); }
    static void Destruct(T& value) { value.~T(); }
};

} // namespace Quarx::AngelScriptEngine
