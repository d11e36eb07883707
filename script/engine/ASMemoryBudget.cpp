#include "script/engine/ASMemoryBudget.h"

#include "script/engine/ASContextAttention.h"
#include "script/engine/ScriptBounds.h"

#include <angelscript.h>
#include <angelscript/scriptarray.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace Quarx::AngelScriptEngine {

using namespace AngelScript;

struct SAccount {
    std::atomic<std::size_t> bytes = 0;
    /// The engine's own and one for each block.
    std::atomic<std::size_t> references = 1;
    std::atomic<std::atomic<bool>*> attention = nullptr;
    /// Blocks allocated since the run last looked at its references.
    std::atomic<std::uint32_t> allocations = 0;

    std::size_t Held() const { return bytes.load(std::memory_order_relaxed); }

    void Release() {
        if (references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
};

namespace {

thread_local SAccount* currentAccount = nullptr;

/// The name that the library gives the type of its delegates.
constexpr std::string_view kFunctionTypeName = "$func";

/// Before each block, keeping the alignment of `malloc`.
struct alignas(std::max_align_t) SBlockHeader {
    SAccount* account;
    std::size_t size;
};

bool FitsAccount(const SAccount* account, std::size_t size) {
    return !account || (size <= kMaxScriptMemoryBytes && account->Held() <= kMaxScriptMemoryBytes - size);
}

void* AllocateCounted(std::size_t size, SAccount* account) {
    auto* const header = static_cast<SBlockHeader*>(std::malloc(sizeof(SBlockHeader) + size));
    if (!header)
        return nullptr;
    *header = {account, size};
    if (account) {
        account->references.fetch_add(1, std::memory_order_relaxed);
        account->bytes.fetch_add(size, std::memory_order_relaxed);
        std::atomic<bool>* const attention = account->attention.load(std::memory_order_relaxed);
        const bool look =
            account->allocations.fetch_add(1, std::memory_order_relaxed) + 1 >= kAllocationsBetweenReferenceLooks &&
            account->allocations.exchange(0, std::memory_order_relaxed) != 0;
        if (attention && (look || account->Held() > kMaxScriptMemoryBytes)) {
            attention->store(true, std::memory_order_relaxed);
            // The run's next statement looks at the bound, not only the watchdog's next tick.
            if (asIScriptContext* const context = asGetActiveContext())
                CContextAttention::Raise(*context);
        }
    }
    return header + 1;
}

/// The array add-on raises "Out of memory" for a block that it does not get.
void* AllocateArray(std::size_t size) {
    SAccount* const account = currentAccount;
    return FitsAccount(account, size) ? AllocateCounted(size, account) : nullptr;
}

/// The library takes no refusal everywhere, so its blocks are only counted.
void* AllocateForLibrary(std::size_t size) {
    return AllocateCounted(size, currentAccount);
}

void Free(void* block) {
    if (!block)
        return;
    SBlockHeader* const header = static_cast<SBlockHeader*>(block) - 1;
    if (SAccount* const account = header->account) {
        account->bytes.fetch_sub(header->size, std::memory_order_relaxed);
        account->Release();
    }
    std::free(header);
}

/// Before anything that the process does with the library.
/// The heap blocks of script strings, each with the account that counts it.
struct SStringBlock {
    SAccount* account;
    std::size_t bytes;
};
std::mutex stringBlocksMutex;
std::unordered_map<const void*, SStringBlock> stringBlocks;

[[maybe_unused]] const bool installed = (CArrayMemory::Install(), true);

} // namespace

CArrayMemory::CArrayMemory() : m_account(new SAccount) {
}

CArrayMemory::~CArrayMemory() {
    m_account->attention = nullptr;
    m_account->Release();
}

void CArrayMemory::Install() {
    static std::once_flag once;
    std::call_once(once, [] {
        asSetGlobalMemoryFunctions(AllocateForLibrary, Free);
        CScriptArray::SetMemoryFunctions(AllocateArray, Free);
    });
}

void CArrayMemory::FreeArrayBlock(void* block) {
    Free(block);
}

std::size_t CArrayMemory::GetBytes() const {
    return m_account->Held();
}

void CArrayMemory::SetAttention(std::atomic<bool>* attention) {
    m_account->attention = attention;
}

bool CArrayMemory::Fits(std::size_t bytes) {
    return FitsAccount(currentAccount, bytes);
}

bool CArrayMemory::FitsNative(const void* block, std::size_t bytes) {
    const std::lock_guard lock(stringBlocksMutex);
    const auto found = block ? stringBlocks.find(block) : stringBlocks.end();
    return FitsAccount(found != stringBlocks.end() ? found->second.account : currentAccount, bytes);
}

void CArrayMemory::RecountNative(const void* before, const void* after, std::size_t bytes) {
    const std::lock_guard lock(stringBlocksMutex);
    SAccount* account = currentAccount;
    bool referenced = false;
    if (const auto found = before ? stringBlocks.find(before) : stringBlocks.end(); found != stringBlocks.end()) {
        account = found->second.account;
        account->bytes.fetch_sub(found->second.bytes, std::memory_order_relaxed);
        stringBlocks.erase(found);
        referenced = true;
    }
    if (!after || !account) {
        if (referenced)
            account->Release();
        return;
    }
    // A block left behind by a change that was not ours has been freed, and its place is taken again.
    if (const auto stale = stringBlocks.find(after); stale != stringBlocks.end()) {
        stale->second.account->bytes.fetch_sub(stale->second.bytes, std::memory_order_relaxed);
        stale->second.account->Release();
        stringBlocks.erase(stale);
    }
    if (!referenced)
        account->references.fetch_add(1, std::memory_order_relaxed);
    stringBlocks.emplace(after, SStringBlock{account, bytes});
    account->bytes.fetch_add(bytes, std::memory_order_relaxed);
}

CArrayMemory::CScope::CScope(CArrayMemory& memory) : m_previous(std::exchange(currentAccount, memory.m_account)) {
}

CArrayMemory::CScope::CScope(std::nullptr_t) : m_previous(std::exchange(currentAccount, nullptr)) {
}

CArrayMemory::CScope::~CScope() {
    currentAccount = m_previous;
}

} // namespace Quarx::AngelScriptEngine
