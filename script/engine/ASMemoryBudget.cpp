#include "script/engine/ASMemoryBudget.h"

#include "script/engine/ASEngine.h"

#include <angelscript.h>
#include <angelscript/scriptarray.h>
#include <angelscript/scriptdictionary.h>
#include <angelscript/scripthandle.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace Quarx::AngelScriptEngine {

using namespace AngelScript;

struct SAccount {
    std::atomic<std::size_t> bytes = 0;
    /// The engine's own and one for each block.
    std::atomic<std::size_t> references = 1;

    void Release() {
        if (references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
};

namespace {

thread_local SAccount* currentAccount = nullptr;

/// Before each block, keeping the alignment of `malloc`.
struct alignas(std::max_align_t) SBlockHeader {
    SAccount* account;
    std::size_t size;
};

bool FitsAccount(const SAccount* account, std::size_t size) {
    return !account || (size <= kMaxScriptMemoryBytes &&
                        account->bytes.load(std::memory_order_relaxed) <= kMaxScriptMemoryBytes - size);
}

void* Allocate(std::size_t size) {
    SAccount* const account = currentAccount;
    if (!FitsAccount(account, size))
        return nullptr;
    auto* const header = static_cast<SBlockHeader*>(std::malloc(sizeof(SBlockHeader) + size));
    if (!header)
        return nullptr;
    *header = {account, size};
    if (account) {
        account->references.fetch_add(1, std::memory_order_relaxed);
        account->bytes.fetch_add(size, std::memory_order_relaxed);
    }
    return header + 1;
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

} // namespace

CArrayMemory::CArrayMemory() : m_account(new SAccount) {
}

CArrayMemory::~CArrayMemory() {
    m_account->Release();
}

void CArrayMemory::Install() {
    static std::once_flag installed;
    std::call_once(installed, [] { CScriptArray::SetMemoryFunctions(Allocate, Free); });
}

std::size_t CArrayMemory::GetBytes() const {
    return m_account->bytes.load(std::memory_order_relaxed);
}

bool CArrayMemory::Fits(std::size_t bytes) {
    return FitsAccount(currentAccount, bytes);
}

bool CArrayMemory::Charge(std::size_t bytes) {
    if (!Fits(bytes))
        return false;
    if (SAccount* const account = currentAccount)
        account->bytes.fetch_add(bytes, std::memory_order_relaxed);
    return true;
}

void CArrayMemory::Return(std::size_t bytes) {
    SAccount* const account = currentAccount;
    if (!account)
        return;
    std::size_t held = account->bytes.load(std::memory_order_relaxed);
    while (!account->bytes.compare_exchange_weak(held, held - std::min(held, bytes), std::memory_order_relaxed)) {
    }
}

CArrayMemory::CScope::CScope(CArrayMemory& memory) : m_previous(std::exchange(currentAccount, memory.m_account)) {
}

CArrayMemory::CScope::~CScope() {
    currentAccount = m_previous;
}

CHeldStrings::CHeldStrings(asIScriptEngine& library)
    : m_library(library), m_stringTypeId(library.GetTypeIdByDecl("string")) {
}

void CHeldStrings::Walk(asIScriptModule* module, asIScriptContext* context, std::size_t limit) {
    m_limit = limit;
    if (module) {
        for (asUINT variable = 0; variable < module->GetGlobalVarCount() && !Done(); ++variable) {
            int typeId = 0;
            if (module->GetGlobalVar(variable, nullptr, nullptr, &typeId) >= 0)
                Visit(module->GetAddressOfGlobalVar(variable), typeId);
        }
    }
    for (asUINT level = 0; context && level < context->GetCallstackSize() && !Done(); ++level) {
        const asIScriptFunction* const function = context->GetFunction(level);
        if (!function || function->GetFuncType() != asFUNC_SCRIPT)
            continue; // where a nested run was started
        const int count = context->GetVarCount(level);
        for (int variable = 0; variable < count && !Done(); ++variable) {
            if (context->IsVarInScope(variable, level))
                Visit(context->GetAddressOfVar(variable, level), context->GetVarTypeId(variable, level));
        }
    }
    asUINT index = 0;
    void* object = nullptr;
    asITypeInfo* type = nullptr;
    while (!Done() && m_library.GetObjectInGC(index++, nullptr, &object, &type) >= 0) {
        if (object && type)
            VisitObject(object, type->GetTypeId());
    }
}

/// An object's address for objects, a handle's for handles, as the library hands out variables.
void CHeldStrings::Visit(void* address, int typeId) {
    if (!address || !(typeId & asTYPEID_MASK_OBJECT) || Done())
        return;
    if (typeId & asTYPEID_OBJHANDLE)
        return VisitObject(*static_cast<void**>(address), typeId & ~asTYPEID_OBJHANDLE);
    VisitObject(address, typeId);
}

void CHeldStrings::VisitObject(void* object, int typeId) {
    if (!object || Done())
        return;
    if (typeId == m_stringTypeId)
        return VisitString(*static_cast<std::string*>(object));
    asITypeInfo* const type = m_library.GetTypeInfoById(typeId);
    if (!type || ((type->GetFlags() & asOBJ_REF) && !m_visited.insert(object).second))
        return;
    const std::string_view name = type->GetName();
    if (typeId & asTYPEID_SCRIPTOBJECT) {
        auto* const scriptObject = static_cast<asIScriptObject*>(object);
        for (asUINT property = 0; property < scriptObject->GetPropertyCount() && !Done(); ++property)
            Visit(scriptObject->GetAddressOfProperty(property), scriptObject->GetPropertyTypeId(property));
    } else if (name == "array") {
        auto* const array = static_cast<CScriptArray*>(object);
        const int elementTypeId = array->GetElementTypeId();
        for (asUINT element = 0; element < array->GetSize() && (elementTypeId & asTYPEID_MASK_OBJECT) && !Done();
             ++element)
            Visit(array->At(element), elementTypeId);
    } else if (name == "dictionary") {
        const auto& dictionary = *static_cast<const CScriptDictionary*>(object);
        for (auto entry = dictionary.begin(); entry != dictionary.end() && !Done(); ++entry) {
            VisitString(const_cast<std::string&>(entry.GetKey()));
            Visit(const_cast<void*>(entry.GetAddressOfValue()), entry.GetTypeId());
        }
    } else if (name == "ref") {
        auto* const handle = static_cast<CScriptHandle*>(object);
        if (asITypeInfo* const held = handle->GetType())
            VisitObject(handle->GetRef(), held->GetTypeId());
    }
}

void CHeldStrings::VisitString(std::string& text) {
    const auto* const inside = reinterpret_cast<const char*>(&text);
    const bool inPlace = text.data() >= inside && text.data() < inside + sizeof text;
    if (!inPlace)
        m_bytes += text.capacity() + 1;
    if (text.size() > kMaxScriptStringLength)
        m_overlong = &text;
}

} // namespace Quarx::AngelScriptEngine
