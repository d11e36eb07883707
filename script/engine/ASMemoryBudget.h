#pragma once

#include "script/engine/ASLibrary.h"
#include "script/engine/ScriptBounds.h"

#include <atomic>
#include <cstddef>

namespace Quarx::AngelScriptEngine {

/// The memory that one engine's scripts hold, counted where it is allocated: the array add-on's buffers, the script
/// library's own blocks (objects, the values of containers, contexts, code that a run compiles) and the heap of the
/// script strings (`RecountNative`). An array that would pass the budget is not allocated, and the add-on raises
/// "Out of memory" in the script; a string refuses to grow in the same way. The library's own blocks are never
/// refused: one that takes the count past the budget asks the run to look at its bounds (`SetAttention`), which then
/// ends it. So does every `kAllocationsBetweenReferenceLooks`-th block, for the references that new objects add.
///
/// The allocators are the process's, so each thread says which engine it runs for (`CScope`); what is allocated
/// outside any scope is not counted. A block remembers its account, which lives until its last block is freed.
class CArrayMemory {
public:
    CArrayMemory();
    CArrayMemory(const CArrayMemory&) = delete;
    CArrayMemory& operator=(const CArrayMemory&) = delete;
    ~CArrayMemory();

    /// [any] Once, before the library or the add-on allocates anything; the engine's library does so as it loads.
    static void Install();

    /// [script] Memory allocated while it lasts counts for this engine.
    class CScope {
    public:
        explicit CScope(CArrayMemory& memory);
        /// Nothing allocated while it lasts is counted.
        explicit CScope(std::nullptr_t);
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;
        ~CScope();

    private:
        struct SAccount* m_previous;
    };

    std::size_t GetBytes() const;
    /// [any] Frees a block that the array add-on allocated and left to its owner to free.
    static void FreeArrayBlock(void* block);
    /// [main] The flag to raise when the library's blocks take the count past the budget. Borrowed; may be null.
    void SetAttention(std::atomic<bool>* attention);

    /// [script] Whether the bytes would still fit in the budget of the scope on this thread.
    static bool Fits(std::size_t bytes);
    /// [script] Whether memory that native code holds under `key` (a string's heap block, a container) may
    /// grow by the bytes: in the budget of the account that counts it, or else of the scope on this thread. A null key
    /// is new memory.
    static bool FitsNative(const void* key, std::size_t bytes);
    /// [any] Memory that native code holds moved from `before` to `after` (null for none) and is `bytes` now: the
    /// account that counted it before counts it, or else the scope on this thread, and none outside every scope.
    /// Where it is freed, on whatever thread, does not matter.
    static void RecountNative(const void* before, const void* after, std::size_t bytes);

private:
    struct SAccount* m_account;
};

} // namespace Quarx::AngelScriptEngine
