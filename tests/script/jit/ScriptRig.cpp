/*
 * Runs scripts in an engine of its own, interpreted or compiled, and returns all that they noted
 * as one string for a test to compare. Build() compiles a module and checks that its named
 * functions received generated code. Run() puts a counting wrapper in front of that code, resumes
 * the script until it ends and adds a raised exception to the notes. The note() functions given to
 * scripts lead back into the rig, which also watches the x87 unit. The wrapper works through
 * variables shared by the whole file, so one Run() has to end before another starts.
 */
#include "tests/script/jit/ScriptRig.h"

#include "script/engine/ASRegistration.h"
#include "script/jit/JitInstruction.h"

#include <angelscript/scriptarray.h>
#include <angelscript/scriptstdstring.h>
#include <as_scriptengine.h>
#include <gtest/gtest.h>

#include <iomanip>
#include <utility>

namespace Quarx::AngelScriptEngine::Jit {

namespace {

// Makes each error of the script compiler a test failure with its position, while warnings and
// information pass silently.
void OnMessage(const asSMessageInfo* message, void*) {
    if (message->type == asMSGTYPE_ERROR)
        ADD_FAILURE() << message->row << ":" << message->col << ": " << message->message;
}

// Returns the slot itself, so that Run() can exchange the code and put it back.
asJITFunction& GeneratedCode(asIScriptFunction& function) {
    return static_cast<asCScriptFunction&>(function).scriptData->jitFunction;
}

/// The x87 unit's control word and tag word. Storing the environment masks its exceptions, so it is loaded back.
std::pair<uint16_t, uint16_t> ReadX87() {
    // The 32-bit form of the environment is seven words, with the control word in the lower half
    // of the first and the tag word in the lower half of the third.
    uint32_t environment[7];
    asm volatile("fnstenv %0\n\tfldenv %0" : "=m"(environment));
    return {static_cast<uint16_t>(environment[0]), static_cast<uint16_t>(environment[2])};
}

// The tag word has two bits for each of the eight registers, and both are set for an empty one.
constexpr uint16_t kAllRegistersEmpty = 0xFFFF;

// The code that EnterAndCount() passes on to. A generated function receives the registers and its
// argument and nothing else, so the wrapper has to find its target here.
asJITFunction countedCode;
int entryCount;

void EnterAndCount(asSVMRegisters* registers, asPWORD argument) {
    ++entryCount;
    countedCode(registers, argument);
}

} // namespace

void CScriptRig::CheckX87() {
    // Checked while a script is in the middle of its work. The marker goes into the notes, so a
    // changed control word or a register left in use makes the comparison of the output fail.
    const auto [control, tags] = ReadX87();
    if (control != m_x87Control || tags != kAllRegistersEmpty)
        m_notes += "(x87 in use) ";
}

template <class T>
void CScriptRig::Note(T value) {
    CheckX87();
    std::ostringstream text;
    // The unary plus turns the 8-bit types into int, which prints 65 rather than "A". With 17
    // digits, two different doubles never print alike.
    text << std::setprecision(17) << +value;
    NoteText(text.str());
}

// Without flags the compiler object exists but is not given to the engine. The control word is
// recorded before any script runs, as the value that scripts must leave unchanged.
CScriptRig::CScriptRig(Flags flags, JitLookUps lookUps)
    : m_compiler(flags.value_or(0), std::move(lookUps)), m_engine(asCreateScriptEngine()),
      m_x87Control(ReadX87().first) {
    m_engine->SetMessageCallback(asFUNCTION(OnMessage), nullptr, asCALL_CDECL);
    m_engine->SetEngineProperty(asEP_ALLOW_UNSAFE_REFERENCES, true);
    // Has to be set before a script is built, since generated code is entered at these
    // instructions.
    m_engine->SetEngineProperty(asEP_INCLUDE_JIT_INSTRUCTIONS, flags.has_value());
    m_engine->SetJITCompiler(flags ? &m_compiler : nullptr);
    // The order matters: the string utilities use arrays of strings, and so need both types to be
    // registered.
    RegisterStdString(m_engine);
    RegisterScriptArray(m_engine, true);
    RegisterStdStringUtils(m_engine);

    const SDeclaredFunction notes[] = {
        {"void note(bool)", asMETHODPR(CScriptRig, Note, (bool), void)},
        {"void note(int8)", asMETHODPR(CScriptRig, Note, (int8_t), void)},
        {"void note(uint8)", asMETHODPR(CScriptRig, Note, (uint8_t), void)},
        {"void note(int16)", asMETHODPR(CScriptRig, Note, (int16_t), void)},
        {"void note(uint16)", asMETHODPR(CScriptRig, Note, (uint16_t), void)},
        {"void note(int)", asMETHODPR(CScriptRig, Note, (int32_t), void)},
        {"void note(uint)", asMETHODPR(CScriptRig, Note, (uint32_t), void)},
        {"void note(int64)", asMETHODPR(CScriptRig, Note, (int64_t), void)},
        {"void note(uint64)", asMETHODPR(CScriptRig, Note, (uint64_t), void)},
        {"void note(float)", asMETHODPR(CScriptRig, Note, (float), void)},
        {"void note(double)", asMETHODPR(CScriptRig, Note, (double), void)},
        {"void note(const string &in)", asMETHOD(CScriptRig, NoteText)},
    };
    // The functions are bound to this object's address, so the rig must stay in place while its
    // engine lives.
    RegisterGlobalFunctions(*m_engine, notes, asCALL_THISCALL_ASGLOBAL, this);
    m_context = m_engine->CreateContext();
}

CScriptRig::~CScriptRig() {
    m_context->Release();
    m_engine->ShutDownAndRelease();
}

asIScriptModule& CScriptRig::Build(const std::string& text, const char* moduleName) {
    // A module of the same name is replaced, so Build() can be called again with another text.
    asIScriptModule& module = *m_engine->GetModule(moduleName, asGM_ALWAYS_CREATE);
    module.AddScriptSection("script", text.c_str());
    if (module.Build() < 0)
        throw std::invalid_argument(text);
    const auto& functions = static_cast<asCScriptEngine*>(m_engine)->scriptFunctions;
    // The list belongs to the whole engine and can have empty slots, hence the tests for null and
    // for the module. Without a JIT compiler the loop does not run at all.
    for (asUINT id = 0; id < functions.GetLength() && m_engine->GetJITCompiler(); ++id) {
        asIScriptFunction* function = functions[id];
        // The library does not offer the unnamed functions that initialise globals.
        if (function && function->GetModule() == &module && function->GetByteCode() && *function->GetName()) {
            EXPECT_TRUE(GeneratedCode(*function)) << function->GetDeclaration();
        }
    }
    return module;
}

asIScriptFunction& CScriptRig::Function(const char* name) const {
    return *m_engine->GetModule("main")->GetFunctionByName(name);
}

std::string CScriptRig::Run(const char* name) {
    asIScriptFunction& function = Function(name);
    countedCode = GeneratedCode(function);
    // A function without generated code keeps its null and is interpreted, with an entry count of
    // zero.
    GeneratedCode(function) = countedCode ? EnterAndCount : nullptr;
    entryCount = 0;
    m_suspensionCount = 0;
    m_notes.clear();

    m_context->Prepare(&function);
    // Each further Execute() continues where the script stopped, so a suspension changes the count
    // but not the notes.
    while (m_context->Execute() == asEXECUTION_SUSPENDED)
        ++m_suspensionCount;
    if (m_context->GetState() == asEXECUTION_EXCEPTION)
        m_notes += m_context->GetExceptionString() + (" @" + std::to_string(m_context->GetExceptionLineNumber()));
    m_context->Unprepare();

    // The function must hold its own code again, because the compiler is later asked to release
    // what stands in this slot.
    GeneratedCode(function) = countedCode;
    m_entryCount = entryCount;
    return m_notes;
}

std::string CScriptRig::BuildAndRun(const std::string& text) {
    Build(text);
    return Run();
}

// Collects the arguments in the order of the bytecode, with null for an entry that has no
// generated code to go to.
std::vector<const void*> CScriptRig::GetEntryArguments(asIScriptFunction& function) {
    std::vector<const void*> arguments;
    JitBytecode(function).ForEach([&](JitInstruction instruction) {
        if (instruction.Is(asBC_JitEntry))
            arguments.push_back(instruction.Pointer<const void>());
    });
    return arguments;
}

} // namespace Quarx::AngelScriptEngine::Jit
