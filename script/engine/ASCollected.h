#pragma once

#include "script/engine/ASNativeTable.h"

#include <array>

namespace Quarx::AngelScriptEngine {

/// The reference count and the garbage collector's calls of a counted type of ours or of the library's add-ons, which
/// name them alike: `AddRef`, `Release`, `GetRefCount`, `SetFlag`, `GetFlag`, `EnumReferences` and
/// `ReleaseAllHandles`. A type whose last release must do more gives its own `Release`.
template <class T, void (*ReleaseOf)(T&) = nullptr>
class TCollected {
public:
    /// [main] The rows to register beside the type's own.
    static std::array<SNativeBehaviour, 7> Behaviours() {
        using namespace AngelScript; // where `asFUNCTION` finds what it expands to
        return {{
            {asBEHAVE_ADDREF, "void f()", asMETHOD(T, AddRef), asCALL_THISCALL},
            ReleaseRow(),
            {asBEHAVE_GETREFCOUNT, "int f()", asFUNCTION(GetReferenceCount)},
            {asBEHAVE_SETGCFLAG, "void f()", asFUNCTION(SetCollectorFlag)},
            {asBEHAVE_GETGCFLAG, "bool f()", asFUNCTION(GetCollectorFlag)},
            {asBEHAVE_ENUMREFS, "void f(int&in)", asFUNCTION(EnumerateReferences)},
            {asBEHAVE_RELEASEREFS, "void f(int&in)", asFUNCTION(ReleaseAllReferences)},
        }};
    }

private:
    /// The type's own calls where they do all, so that counting a reference costs no call of ours.
    static SNativeBehaviour ReleaseRow() {
        using namespace AngelScript;
        if constexpr (ReleaseOf != nullptr)
            return {asBEHAVE_RELEASE, "void f()", asFUNCTION(Release)};
        else
            return {asBEHAVE_RELEASE, "void f()", asMETHOD(T, Release), asCALL_THISCALL};
    }
    static void Release(T& object) { ReleaseOf(object); }
    static int GetReferenceCount(T& object) { return object.GetRefCount(); }
    static void SetCollectorFlag(T& object) { object.SetFlag(); }
    static bool GetCollectorFlag(T& object) { return object.GetFlag(); }
    static void EnumerateReferences(AngelScript::asIScriptEngine* library, T& object) {
        object.EnumReferences(library);
    }
    static void ReleaseAllReferences(AngelScript::asIScriptEngine* library, T& object) {
        object.ReleaseAllHandles(library);
    }
};

} // namespace Quarx::AngelScriptEngine
