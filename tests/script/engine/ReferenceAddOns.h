/*
 * Runs the same script text in two engines, so that tests can compare the answers as plain
 * strings. One class drives the library's engine with its own add-ons, the other is a test fixture
 * around CASEngine. Both wrap the body into a function f that returns a string, build it as a
 * module and turn a failure into text, with "exception " in front of a script exception.
 */
#pragma once

#include "foundation/system/MemMessageLog.h"
#include "script/engine/ASEngine.h"

#include <angelscript.h>
#include <angelscript/scriptany.h>
#include <angelscript/scriptarray.h>
#include <angelscript/scriptdictionary.h>
#include <angelscript/scripthandle.h>
#include <angelscript/scriptmath.h>
#include <angelscript/scriptstdstring.h>
#include <gtest/gtest.h>

#include <string>

namespace Quarx::Testing {

using namespace AngelScript;
using AngelScriptEngine::CASEngine;

/// The library's engine with its own string, array, any, handle and dictionary add-ons, running one function that
/// answers a string.
class CReferenceAddOns {
public:
    // The order matters: the string utilities and the dictionary declare functions that use
    // array<string>, so string and array must be registered before them. The true makes array the
    // default type behind the T[] syntax.
    CReferenceAddOns() : m_library(asCreateScriptEngine()) {
        RegisterStdString(m_library);
        RegisterScriptArray(m_library, true);
        RegisterStdStringUtils(m_library);
        RegisterScriptMath(m_library);
        RegisterScriptAny(m_library);
        RegisterScriptHandle(m_library);
        RegisterScriptDictionary(m_library);
    }
    ~CReferenceAddOns() { m_library->ShutDownAndRelease(); }

    std::string Run(const std::string& body, const std::string& declarations = "") {
        // A new module replaces the one from the last run, so its declarations cannot clash with
        // these.
        asIScriptModule* const module = m_library->GetModule("reference", asGM_ALWAYS_CREATE);
        const std::string text = declarations + "\nstring f() { " + body + " }";
        if (module->AddScriptSection("reference", text.c_str()) < 0 || module->Build() < 0)
            return "did not build";
        asIScriptContext* const context = m_library->CreateContext();
        std::string result = "did not run";
        // The returned string belongs to the context, so it is copied before the context is
        // released.
        if (context->Prepare(module->GetFunctionByName("f")) >= 0 && context->Execute() == asEXECUTION_FINISHED)
            result = *static_cast<std::string*>(context->GetAddressOfReturnValue());
        else if (context->GetState() == asEXECUTION_EXCEPTION)
            result = std::string("exception ") + context->GetExceptionString();
        context->Release();
        return result;
    }

    asIScriptEngine& Library() { return *m_library; }

private:
    // Owned: created in the constructor and shut down in the destructor.
    asIScriptEngine* m_library;
};

/// The engine, running one function that answers a string, or the text of its exception.
class ScriptAddOns : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_engine.InitScriptEngine());
        // Sanitizers and the emulator are slow; the tests of the time bound set their own.
        m_engine.SetTimeBudget(60000);
    }

    /// Past a bound, the first error that the run logged, without its place.
    std::string Run(const std::string& body, const std::string& declarations = "") {
        const std::string text = declarations + "\nstring f() { " + body + " }";
        m_engine.StartModule("strings", &m_log);
        if (!m_engine.AddScriptSection("strings", text.c_str(), &m_log) || !m_engine.BuildModule(&m_log))
            return "did not build";
        std::string result = "did not run";
        // Messages from the build go, so the loop below and a test that counts messages see the
        // run's alone.
        m_log.Clear();
        if (!m_engine.ExecuteString("return f();", &result, m_engine.GetEngine()->GetTypeIdByDecl("string"), &m_log)) {
            for (const auto& message : m_log.GetMessages()) {
                const std::string_view text = message.text.View();
                // Cuts at the last " in ", where the place begins. Without one, rfind gives npos
                // and the whole text stays.
                const std::string_view bare = text.substr(0, text.rfind(" in "));
                if (bare.starts_with("Exception: "))
                    return "exception " + std::string(bare.substr(11));
                if (bare.starts_with("Error: "))
                    return "error " + std::string(bare.substr(7));
            }
        }
        // Long answers shrink to their length, which keeps failure output readable.
        return result.size() < 1000 ? result : std::to_string(result.size()) + " characters";
    }

    // Declared before the engine, so it is destroyed after it.
    CoreUtilities::CMemMessageLog m_log;
    CASEngine m_engine;
};

} // namespace Quarx::Testing
