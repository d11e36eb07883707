#pragma once

#include "script/engine/ASDictionaryValue.h"

#include <angelscript.h>

#include <cstddef>
#include <map>
#include <string>

namespace Quarx::AngelScriptEngine {

/// The script type `dictionary`: values of any type under string keys, in the order of their keys. Its keys, nodes
/// and values count in the memory budget of the engine whose run makes them, and an insertion past the budget is
/// refused with "Out of memory" before it works. Collected: its values may lead back to it.
class CDictionary {
public:
    /// [script] Null, with the exception raised, past the budget.
    static CDictionary* Create(AngelScript::asITypeInfo& type);

    void AddRef();
    void Release();
    int GetRefCount() const { return m_references; }
    /// [any] For the garbage collector, under the names that the library's add-ons give these calls.
    void SetFlag() { m_collectorFlag = true; }
    bool GetFlag() const { return m_collectorFlag; }
    void EnumReferences(AngelScript::asIScriptEngine* library) const;
    void ReleaseAllHandles(AngelScript::asIScriptEngine* library);

    /// [script] The value under the key, made empty when it is new; null, with the exception raised, past the budget.
    CDictionaryValue* Insert(const std::string& key);
    /// Null where there is none.
    const CDictionaryValue* Find(const std::string& key) const;
    bool Delete(const std::string& key);
    /// [script] Empties the dictionary; its work counts in the run.
    void DeleteAll();
    /// [script] Copies the entries of the other one; stops with the exception past the budget or the run's bounds.
    void CopyFrom(const CDictionary& other);
    std::size_t GetSize() const { return m_entries.size(); }
    const std::map<std::string, CDictionaryValue>& Entries() const { return m_entries; }
    AngelScript::asIScriptEngine& Library() const { return *m_library; }

private:
    explicit CDictionary(AngelScript::asITypeInfo& type);
    ~CDictionary();
    void Recount();

    AngelScript::asIScriptEngine* m_library;
    std::map<std::string, CDictionaryValue> m_entries;
    std::size_t m_bytes = 0;
    int m_references = 1;
    bool m_collectorFlag = false;
};

/// [main] The script types `dictionaryValue` and `dictionary`, with the list factory, operators and methods as scripts
/// know them; they need `string` and `array`.
void RegisterScriptDictionaryType(AngelScript::asIScriptEngine& library);

} // namespace Quarx::AngelScriptEngine
