#pragma once

#include <angelscript.h>

namespace Quarx::AngelScriptEngine {

/// One value of a script dictionary, and the script type `dictionaryValue`: a number, kept as `int64` or `double`, a
/// handle, or a copy of an object. The copies of objects are the library's blocks, counted where it allocates them.
class CDictionaryValue {
public:
    CDictionaryValue() = default;
    CDictionaryValue(const CDictionaryValue&) = delete;
    CDictionaryValue& operator=(const CDictionaryValue&) = delete;
    ~CDictionaryValue() { Free(); }

    /// [script] Holds the value of type `typeId` at `value` (a handle is given as the address of the handle). Keeps
    /// what it held, with the exception raised, where the value would take one object past `kMaxScriptReferences`.
    void Set(AngelScript::asIScriptEngine& library, void* value, int typeId);
    void Set(AngelScript::asIScriptEngine& library, const CDictionaryValue& other);
    void SetInteger(AngelScript::asIScriptEngine& library, AngelScript::asINT64 value);
    void SetNumber(AngelScript::asIScriptEngine& library, double value);
    /// [script] Writes the value to `value` of type `typeId` where the two are compatible, as a handle, an object
    /// assigned or a number converted; false, with `value` unchanged, where they are not.
    bool Get(void* value, int typeId) const;
    /// [script] The same, and where they are not compatible, a number asked for is 0: the library gives a script's
    /// `?&out` a place that nothing has written yet.
    bool GetOrZero(void* value, int typeId) const;
    bool GetInteger(AngelScript::asINT64& value) const;
    bool GetNumber(double& value) const;

    /// [script] Whether a copy of an object is being made for the value on this thread: the copy runs script code, and
    /// a dictionary must not drop the value under it.
    bool IsBeingAssigned() const;
    /// [script] Whether any value is, on this thread.
    static bool AnyBeingAssigned();

    /// [any] Lets go of what the value holds.
    void Free();
    /// [any] Tells the garbage collector what the value holds.
    void EnumerateReferences(AngelScript::asIScriptEngine& library) const;

private:
    void Take(CDictionaryValue& other);

    AngelScript::asIScriptEngine* m_library = nullptr;
    union {
        AngelScript::asINT64 m_integer = 0;
        double m_number;
        void* m_object;
    };
    int m_typeId = 0;
};

/// [script] Writes 0 to a number of type `typeId`; leaves objects and handles, which the library has made, as they are.
void ZeroNumber(void* value, int typeId);

/// [main] The script type `dictionaryValue` with its behaviours and operators, as scripts know them.
void RegisterScriptDictionaryValueType(AngelScript::asIScriptEngine& library);

} // namespace Quarx::AngelScriptEngine
