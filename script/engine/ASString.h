#pragma once

#include "script/engine/ASLibrary.h"
#include "script/engine/ASNativeWork.h"

#include <cstddef>
#include <string>

namespace Quarx::AngelScriptEngine {

/// [main] The script type `string`, a `std::string` by value, with its operators, methods and the functions
/// `formatInt`, `formatUInt`, `formatFloat`, `parseInt`, `parseUInt` and `parseFloat`, as scripts know them. Every
/// function that makes or grows a string refuses, before it works, one longer than `kMaxScriptStringLength`, and
/// counts what it holds in the budget of the engine whose run calls it (`CArrayMemory`); searches count their work.
void RegisterScriptString(AngelScript::asIScriptEngine& library);

/// [any] The bytes that the string holds outside itself.
std::size_t HeapBytes(const std::string& text);

/// [script] Raises the script exception for a string longer than `kMaxScriptStringLength`, or for memory past
/// the budget, and answers false, unless a string of the length fits. Before a string of that length is made.
bool MayMakeString(std::size_t length);

/// [script] Counts a string made by native code, before the library holds it. Empty, with a script exception,
/// when it does not fit.
std::string CountedString(std::string text);

/// [script] Where the piece first stands in the text from `start`, or `npos`; also `npos` once the work
/// says that the run must stop (`CNativeWork::Stopped`).
std::size_t FindCounted(const std::string& text, const std::string& piece, std::size_t start, CNativeWork& work);

/// The texts of the exceptions for a string that would pass its bound and for memory past the budget.
const char* StringTooLongMessage();
inline constexpr const char* kOutOfMemory = "Out of memory";

} // namespace Quarx::AngelScriptEngine
