#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Quarx::Platform {

class CObject;

/// The name of a method. Selectors are compared by their text.
using Selector = const char*;

/// [main] A class of the object run time: methods by selector and named pointer variables over a superclass.
/// Once registered, a class is only read, and `Find` and its lookups are [any].
class CClass : public std::enable_shared_from_this<CClass> {
public:
    /// Stands for any `R (*)(CObject* self, Selector, Arguments...)`; TMessage restores the type.
    using Implementation = void (*)();
    using Factory = CObject* (*)();

    struct Method {
        Implementation implementation = nullptr;
        std::string types;
    };

    /// Starts a class, which `Find` does not know before `Register`. Null when the name is taken.
    /// Without a factory the instances are of the superclass's C++ type.
    static CClass* Allocate(std::string_view name, CClass* superclass, Factory factory = nullptr);
    static CClass* Find(std::string_view name);

    void Register();
    /// Frees the name and forgets the methods, whose code may be about to be unloaded. Instances that are still
    /// alive behave as the superclass's from here on.
    void Dispose();

    /// False when the class is registered already or has the selector itself.
    bool AddMethod(Selector selector, Implementation implementation, std::string_view types = {});
    bool AddVariable(std::string_view name);

    const char* GetName() const { return m_name.c_str(); }
    CClass* GetSuperclass() const { return m_superclass.get(); }
    bool IsSubclassOf(const CClass* other) const;
    bool HasVariable(std::string_view name) const;

    /// The class's own method or the inherited one; null when its instances do not respond to the selector.
    const Method* FindMethod(Selector selector) const;
    /// The class, this one or one above it, that brings this very implementation for the selector.
    const CClass* FindOwner(Selector selector, Implementation implementation) const;

    /// The caller owns the one reference.
    CObject* CreateInstance();

private:
    /// An answer of `FindMethod`, kept with the text of the selector whose address finds it.
    struct SFound {
        std::string selector;
        const Method* method;
    };

    CClass() = default;

    /// Through the class's table of answers.
    const Method* FindKnownMethod(Selector selector) const;
    const Method* LookUp(Selector selector) const;

    std::string m_name;
    std::shared_ptr<CClass> m_superclass;
    Factory m_factory = nullptr;
    std::map<std::string, Method, std::less<>> m_methods;
    std::set<std::string, std::less<>> m_variables;
    bool m_registered = false;

    /// Answers of a registered class by the address of the selector, valid while no class anywhere gains or loses
    /// a method: messages go out by the thousand while a window paints, and a lookup walks the superclasses' maps.
    mutable std::mutex m_foundMutex;
    mutable std::unordered_map<Selector, SFound> m_found;
    mutable uint64_t m_foundGeneration = 0;
};

} // namespace Quarx::Platform
