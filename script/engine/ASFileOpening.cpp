/*
 * Opens a file for a running script, within the folders that the script's engine allows. The mode
 * becomes an access, the engine answers with a descriptor or a refusal, and the descriptor becomes
 * the stream of the script's file object. A refusal raises a script exception, while an unknown
 * mode or a failed open only returns -1.
 */
#include "script/engine/ASFileOpening.h"

#include "script/engine/ASEngine.h"

#include <cstdio>
#include <unistd.h>

namespace Quarx::AngelScriptEngine {

using namespace AngelScript;
using System::EConfinedAccess;
using System::EConfinedRefusal;

namespace {

/// The add-on keeps its stream to itself; only an open by name would fill it, and a name can be changed between
/// the check and the open.
class CFileStream : CScriptFile {
public:
    // Named through the derived class the member is accessible, yet the pointer's type belongs to
    // CScriptFile, so it fits `file` without a cast.
    static void Adopt(CScriptFile& file, FILE* stream) { file.*& CFileStream::file = stream; }
};

std::optional<EConfinedAccess> AccessOf(const std::string& mode) {
    if (mode == "r")
        return EConfinedAccess::kRead;
    if (mode == "w")
        return EConfinedAccess::kWrite;
    if (mode == "a")
        return EConfinedAccess::kAppend;
    return std::nullopt;
}

std::string DescribeRefusal(const std::string& name, EConfinedRefusal refusal) {
    switch (refusal) {
    case EConfinedRefusal::kNotWritable:
        return "Cannot write '" + name +
               "': scripts write only in their own skin's folder, and only where it lies among the user's files";
    case EConfinedRefusal::kSharedFile:
        return "Cannot write '" + name + "': it has other names, which may lie outside the skin's folder";
    default:
        return "Cannot open '" + name + "': outside the folders that scripts may use";
    }
}

} // namespace

int OpenScriptFile(CScriptFile& file, const std::string& name, const std::string& mode) {
    asIScriptContext* const context = asGetActiveContext();
    const CASEngine* const engine = context ? CASEngine::Of(*context->GetEngine()) : nullptr;
    // Closed before any check, so a failed call leaves no old stream open and Adopt overwrites
    // none.
    file.Close();
    const std::optional<EConfinedAccess> access = AccessOf(mode);
    if (!access)
        return -1;
    const System::SConfinedFile opened =
        engine ? engine->OpenScriptFile(name, *access) : System::SConfinedFile{-1, EConfinedRefusal::kOutside};
    if (opened.refusal != EConfinedRefusal::kNone) {
        RaiseScriptException(DescribeRefusal(name, opened.refusal).c_str());
        return -1;
    }
    if (opened.descriptor < 0)
        return -1;
    // From here the stream owns the descriptor, unless fdopen fails and it must be closed by hand.
    // Mode "r" is passed as "rb".
    FILE* const stream = fdopen(opened.descriptor, (mode + "b").c_str());
    if (!stream) {
        close(opened.descriptor);
        return -1;
    }
    CFileStream::Adopt(file, stream);
    return 0;
}

} // namespace Quarx::AngelScriptEngine
