#pragma once

namespace AngelScript {
class CScriptArray;
} // namespace AngelScript

namespace Quarx::AngelScriptEngine {

/// Finds the elements of the scripts' arrays where the add-on keeps them, without a call into it: an index is the
/// commonest native call of the scripts. The add-on's layout is taken as this version of its source has it, and
/// checked against its own answers on the first array with elements; should it differ, each look-up asks the add-on.
class CArrayElements {
public:
    /// [script] The element's address. Null, with the script's exception raised, for an index past the end or an
    /// element that was never made. The array comes last, as the library passes it to the index operator.
    static void* At(unsigned index, AngelScript::CScriptArray& array);
};

} // namespace Quarx::AngelScriptEngine
