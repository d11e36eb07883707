#pragma once

#include "script/engine/ASLibrary.h"

#include <atomic>
#include <cstddef>
#include <string>
#include <unordered_set>

namespace Quarx::AngelScriptEngine {

/// What the scripts of one engine may hold in arrays and strings together.
inline constexpr std::size_t kMaxScriptMemoryBytes = std::size_t{256} << 20;

/// The memory of the arrays that one engine's scripts make, counted as the array add-on allocates it. An array that
/// would pass the budget is not allocated, and the add-on raises "Out of memory" in the script.
///
/// The add-on's allocator is the process's, so each thread says which engine it runs for (`CScope`); arrays made
/// outside any scope are not counted. A block remembers its account, which lives until its last block is freed.
class CArrayMemory {
public:
    CArrayMemory();
    CArrayMemory(const CArrayMemory&) = delete;
    CArrayMemory& operator=(const CArrayMemory&) = delete;
    ~CArrayMemory();

    /// Once, before the add-on allocates anything. Any thread.
    static void Install();

    /// [script thread] Arrays made while it lasts count for this engine.
    class CScope {
    public:
        explicit CScope(CArrayMemory& memory);
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;
        ~CScope();

    private:
        struct SAccount* m_previous;
    };

    std::size_t GetBytes() const;

    /// [script thread] Counts memory that native code holds for the engine whose scope is on this thread: false, and
    /// nothing counted, when it would pass the budget. Outside every scope, true.
    static bool Charge(std::size_t bytes);
    /// [script thread] Gives back what `Charge` counted; never below nothing.
    static void Return(std::size_t bytes);
    /// [script thread] Whether the bytes would still fit in the budget of the scope on this thread.
    static bool Fits(std::size_t bytes);

private:
    struct SAccount* m_account;
};

/// The strings that a script run holds, found through a module's globals, the variables of the running functions
/// and every object that the garbage collector knows, and through the arrays, dictionaries, script objects and
/// handles that they hold. [script thread]
class CHeldStrings {
public:
    explicit CHeldStrings(AngelScript::asIScriptEngine& library);

    /// Stops counting once `limit` is passed. The module, whose globals must be initialised, and the context may be
    /// null.
    void Walk(AngelScript::asIScriptModule* module, AngelScript::asIScriptContext* context, std::size_t limit);

    std::size_t GetBytes() const { return m_bytes; }
    /// The first string found longer than `kMaxScriptStringLength`, or null.
    std::string* GetOverlong() const { return m_overlong; }

private:
    void Visit(void* address, int typeId);
    void VisitObject(void* object, int typeId);
    void VisitString(std::string& text);
    bool Done() const { return m_bytes > m_limit || m_overlong; }

    AngelScript::asIScriptEngine& m_library;
    int m_stringTypeId;
    std::unordered_set<const void*> m_visited;
    std::size_t m_limit = 0;
    std::size_t m_bytes = 0;
    std::string* m_overlong = nullptr;
};

} // namespace Quarx::AngelScriptEngine
