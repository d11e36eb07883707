#pragma once

#include "foundation/system/ConfinedFile.h"
#include "foundation/system/RandomGenerator.h"
#include "foundation/system/Watchdog.h"
#include "script/engine/ASLibrary.h"
#include "script/engine/ASMemoryBudget.h"
#include "script/engine/ASScript.h"
#include "script/engine/ScriptBounds.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quarx::AngelScriptEngine {

/// [owner] One engine of the script library, with the add-ons and the framework's script functions (each registered
/// once a text names it: `RegisterAddOnsNamedIn`), one context and one module.
///
/// It takes no lock. A `log` that is not null stands in for the engine's own for
/// the duration of the call. Before `InitScriptEngine` every operation fails.
class CASEngine {
public:
    /// Registers an optional library's types and functions.
    using LibraryImporter = void (*)(AngelScript::asIScriptEngine& engine);

    /// Without an importer the engine has no "OpenGL" library.
    explicit CASEngine(LibraryImporter importOpenGL = nullptr);
    CASEngine(const CASEngine&) = delete;
    CASEngine& operator=(const CASEngine&) = delete;
    virtual ~CASEngine();

    /// The engine that a library engine belongs to; null once that shuts down.
    static CASEngine* Of(AngelScript::asIScriptEngine& library);

    /// Starts afresh, also when the engine is running.
    bool InitScriptEngine(Core::IMessageLog* log = nullptr);
    /// Not from inside one of this engine's scripts.
    void Shutdown();

    /// The log is borrowed and may be null. Answers it.
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) { return m_log = log; }
    /// [main] Where a run that has no log reports its exceptions and the bound that it passed: the skin's log.
    /// Borrowed; may be null.
    void SetBoundsLog(Core::IMessageLog* log) { m_boundsLog = log; }
    /// [main] For programs that time long scripts; skins keep `kScriptTimeBudgetMilliseconds`.
    void SetTimeBudget(double milliseconds);
    /// [main] Where the scripts' files may be: beneath these folders, reached through no link, and written only beneath
    /// `writable` (empty: nowhere). A relative name is taken against the first. Without folders scripts open no file.
    void SetFileFolders(std::vector<std::string> folders, std::string writable = {}) {
        m_fileFolders = std::move(folders);
        m_writableFolder = std::move(writable);
    }
    /// [any] Opens a file that a script names, as `System::OpenBeneathFolders` does with the folders above.
    System::SConfinedFile OpenScriptFile(const std::string& name, System::EConfinedAccess access) const {
        return System::OpenBeneathFolders(name, m_fileFolders, m_writableFolder, access);
    }

    AngelScript::asIScriptEngine* GetEngine() const { return m_library; }
    AngelScript::asIScriptContext* GetContext() const { return m_context; }
    AngelScript::asIScriptModule* GetModule() const { return m_module; }

    bool RegisterGlobalProperty(const char* declaration, void* address, Core::IMessageLog* log = nullptr);
    /// [main] Registers what is not registered yet of the add-ons and the framework's script functions whose names
    /// stand as words in the text. A script reaches those only by naming them, so the engine starts with string and
    /// array alone, and every text that it compiles, every global registered beside them and every name that the
    /// application would give a global passes here first; what any script names is then registered as if all were.
    /// The script functions compile texts of their own, so naming one registers everything.
    void RegisterAddOnsNamedIn(std::string_view text);
    /// [main] Registers everything that is not registered yet, in the order of a full start.
    void RegisterEveryAddOn();
    /// [main] Hears every text that `RegisterAddOnsNamedIn` is given, to register what else of the application's the
    /// text names. Null for none.
    using NamesListener = void (*)(AngelScript::asIScriptEngine& library, std::string_view text);
    void SetNamesListener(NamesListener listener) { m_namesListener = listener; }
    /// "OpenGL" is the only library, and it is imported once.
    bool ImportLibrary(const char* name);

    bool StartModule(const char* name, Core::IMessageLog* log = nullptr);
    /// Starts an unnamed module unless there is one. Every operation that needs a module does this first.
    bool EnsureModule();
    bool AddScriptFile(const char* path, Core::IMessageLog* log = nullptr);
    bool AddScriptSection(const char* name, const char* text, Core::IMessageLog* log = nullptr);
    /// With no section added since the last build, keeps the module and repeats that build's answer.
    bool BuildModule(Core::IMessageLog* log = nullptr);

    /// Compiles the text as the body of a function that sees the module's globals. Null when it has errors.
    std::unique_ptr<IASScript> Compile(const char* text, Core::IMessageLog* log = nullptr);
    std::unique_ptr<IASScript> Compile(const char* text, int returnTypeId, Core::IMessageLog* log = nullptr);

    /// Compiles and runs the text; see `IASScript` for the answers.
    bool ExecuteString(const char* text, Core::IMessageLog* log = nullptr);
    bool ExecuteString(const char* text, void* result, int typeId, Core::IMessageLog* log = nullptr);

    /// Runs a function of this engine that takes no argument, nested in the script of this engine that is running on
    /// this thread, if there is one. True when it ran to its end and the result, if one is wanted, was copied.
    /// The bounds above hold for the outermost run; a nested run shares its budget.
    bool Run(AngelScript::asIScriptFunction& function, void* result = nullptr);

    /// [script] False, with the run in the context aborted, once it passed a bound of its time or its memory:
    /// what long native calls ask between pieces of their work.
    bool MayGoOn(AngelScript::asIScriptContext& context) { return !PassedBound(context); }

    /// Nothing is collected unless these are called.
    virtual void GarbageCollectStep();
    virtual void GarbageCollectFull();

private:
    class CASScript;

    /// What the line callback of each context is given. The callback is called only where a context's attention was
    /// raised (`CContextAttention`): by the watchdog, by an abort, or by the library as a nested run starts and as any
    /// run ends.
    struct SLineWatch {
        /// Set by the watchdog: the run looks at its bounds at its next statement, loop or call, also in the callbacks
        /// of the library and its add-ons.
        std::atomic<bool> attention = false;
        CASEngine* engine;
    };

    template <class T>
    class TScopedValue {
    public:
        TScopedValue(T& place, T value) : m_place(place), m_previous(std::exchange(place, value)) {}
        TScopedValue(const TScopedValue&) = delete;
        ~TScopedValue() { m_place = m_previous; }

    private:
        T& m_place;
        T m_previous;
    };

    [[nodiscard]] TScopedValue<Core::IMessageLog*> UseLog(Core::IMessageLog* log) { return {m_log, log ? log : m_log}; }

    bool ConfigureLibrary();
    bool RegisterScriptFunctions();
    bool NoteAddedSection(int builderResult);
    /// False, with the reason logged, for source that would take the library too deep or too long.
    bool AcceptSource(const char* section, std::string_view text, bool declares);
    int AddFileSection(const char* path);
    bool InitializeGlobals();

    // The bounds of a run.
    void StartBudget();
    /// Prepares the context to run the function, an outermost run without a look at its first call.
    bool Prepare(AngelScript::asIScriptContext& context, AngelScript::asIScriptFunction& function, bool outermost);
    int ExecuteWithinBounds(AngelScript::asIScriptContext& context);
    bool PassedBound(AngelScript::asIScriptContext& context);
    bool PassedMemoryBound(AngelScript::asIScriptContext& context);
    bool PassedReferenceBound(AngelScript::asIScriptContext& context);
    /// Before an outermost run, when garbage may keep it from what it is allowed.
    void CollectGarbageWhenFull();
    void AbortRun(AngelScript::asIScriptContext& context, const char* reason);
    AngelScript::asIScriptContext* CreateBoundedContext(AngelScript::asIScriptEngine& library);
    void ReleaseBoundedContext(AngelScript::asIScriptContext& context);
    /// [watchdog] Raises the attention of every context of this engine.
    static void RequestCheck(void* engine);
    /// Work of the library outside any run, such as the destructors of what it frees, under a budget of its own.
    template <class Work>
    void RunWithinBudget(Work&& work);

    static void OnCompilerMessage(const AngelScript::asSMessageInfo* message, CASEngine* engine);
    static void OnException(AngelScript::asIScriptContext* context, CASEngine* engine);
    static void OnLine(AngelScript::asIScriptContext* context, SLineWatch* watch);
    static int OnInclude(const char* include, const char* from, AngelScript::CScriptBuilder* builder, void* engine);
    static AngelScript::asIScriptContext* OnRequestContext(AngelScript::asIScriptEngine* library, void* engine);
    static void OnReturnContext(AngelScript::asIScriptEngine* library, AngelScript::asIScriptContext* context,
                                void* engine);

    // What scripts call.
    struct SBytecode;
    void Print(const std::string& text);
    double Random(double minimum, double maximum) { return m_random.GetDouble(minimum, maximum); }
    bool ExecText(const std::string& text) { return ExecuteString(text.c_str()); }
    bool ExecBytecode(const SBytecode& bytecode);
    SBytecode* CompileText(const std::string& text);
    SBytecode* CompileExpression(const std::string& text);
    AngelScript::CScriptAny* EvalText(const std::string& text);
    AngelScript::CScriptAny* EvalBytecode(const SBytecode& bytecode);

    AngelScript::asIScriptEngine* m_library = nullptr;
    AngelScript::asIScriptContext* m_context = nullptr;
    AngelScript::asIScriptModule* m_module = nullptr;
    std::unique_ptr<AngelScript::asIJITCompiler> m_jitCompiler;
    std::unique_ptr<AngelScript::CScriptBuilder> m_builder;
    Core::IMessageLog* m_log = nullptr;
    Core::IMessageLog* m_boundsLog = nullptr;
    LibraryImporter m_importOpenGL;
    bool m_openGLImported = false;
    bool m_contextBusy = false;
    std::optional<bool> m_buildResult;
    int m_anyTypeId = 0;
    /// The add-ons of `GetNamedAddOns` not registered yet, by index, and whether the script functions are not either.
    std::vector<bool> m_pendingAddOns;
    bool m_scriptFunctionsPending = false;
    NamesListener m_namesListener = nullptr;
    bool m_globalsInitialized = false;
    int m_runDepth = 0;
    uint64_t m_budget = 0;
    uint64_t m_deadline = 0;
    bool m_runAborted = false;
    /// While the line callback looks at the bounds: a run that passed one is aborted at its next statement. Aborted
    /// at the statement of a `for` loop's step, the library would not free the objects that the run holds.
    bool m_abortAtNextLine = false;
    std::vector<std::string> m_fileFolders;
    std::string m_writableFolder;
    std::size_t m_declarations = 0;
    SLineWatch m_lineWatch{false, this};
    /// Those that `CreateBoundedContext` made and that are not yet released, for the watchdog.
    std::mutex m_contextsLock;
    std::vector<AngelScript::asIScriptContext*> m_contexts;
    /// Asks a long run from time to time to look at its bounds.
    System::CWatchdog m_watchdog;
    CoreUtilities::CRandomGenerator m_random;
    /// Outlives the library engine, whose arrays it counts.
    CArrayMemory m_arrayMemory;
};

} // namespace Quarx::AngelScriptEngine
