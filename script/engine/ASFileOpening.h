#pragma once

#include <angelscript.h>
#include <angelscript/scriptfile.h>

#include <string>

namespace Quarx::AngelScriptEngine {

/// [any] `file.open` of the scripts: opens the name with the mode "r", "w" or "a" only as the engine of the running
/// script allows (`CASEngine::OpenScriptFile`). Answers 0 when the file is open, -1 as the add-on does for a file that
/// cannot be opened or a mode that it does not know, and raises a script exception that names the file for a refusal.
/// Whatever the file held open before is closed first, as by the add-on's own `open`.
int OpenScriptFile(AngelScript::CScriptFile& file, const std::string& name, const std::string& mode);

} // namespace Quarx::AngelScriptEngine
