#pragma once

#include "platform/ui/runtime/Class.h"

#include <atomic>
#include <utility>
#include <vector>

namespace Quarx::Platform {

/// The root of the object run time. The C++ type holds an object's state; its class, which may change while it
/// lives, decides what a message does. Objects are made by `Make` or `CClass::CreateInstance`.
class CObject {
public:
    static CClass* StaticClass();

    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    /// [any] The last release sends "dealloc".
    void Retain() { ++m_references; }
    void Release();
    /// Hands one reference to the thread's innermost pool; without a pool it is released at once.
    void Autorelease();

    CClass* GetClass() const { return m_class.get(); }
    /// The new class must stand on the same C++ type. Answers the previous class.
    CClass* SetClass(CClass* newClass);
    bool IsKindOf(const CClass* candidate) const { return m_class->IsSubclassOf(candidate); }
    bool RespondsTo(Selector selector) const { return m_class->FindMethod(selector) != nullptr; }

    /// A variable that the class does not declare reads as null and cannot be set.
    void* GetVariable(std::string_view name) const;
    bool SetVariable(std::string_view name, void* value);

protected:
    virtual ~CObject();

    /// Lets go of other objects while this one is still whole, so that their handlers may look at it.
    virtual void WillDeallocate() {}

private:
    friend class CNotificationCenter;

    std::shared_ptr<CClass> m_class;
    std::vector<std::pair<std::string, void*>> m_variables;
    std::atomic<int> m_references = 1;
    bool m_inNotificationCenter = false;
};

/// One counted reference to an object, or none.
template <class T>
class TRef {
public:
    TRef() = default;
    TRef(T* object) : m_object(object) {
        if (m_object)
            m_object->Retain();
    }
    TRef(const TRef& other) : TRef(other.m_object) {}
    TRef(TRef&& other) noexcept : m_object(other.Detach()) {}
    ~TRef() {
        if (m_object)
            m_object->Release();
    }

    TRef& operator=(TRef other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }

    /// Takes over a reference that the caller owns.
    static TRef Adopt(T* object) {
        TRef reference;
        reference.m_object = object;
        return reference;
    }

    /// Hands the reference to the caller.
    T* Detach() { return std::exchange(m_object, nullptr); }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const T* object) const { return m_object == object; }

private:
    T* m_object = nullptr;
};

/// The object as a T when it is of that kind, else null.
template <class T>
T* As(CObject* object) {
    return object && object->IsKindOf(T::StaticClass()) ? static_cast<T*>(object) : nullptr;
}

/// A new instance of T's class or of a subclass of it; null for any other class.
template <class T>
TRef<T> Make(CClass* ofClass = T::StaticClass()) {
    if (!ofClass || !ofClass->IsSubclassOf(T::StaticClass()))
        return {};
    return TRef<T>::Adopt(static_cast<T*>(ofClass->CreateInstance()));
}

/// Keeps the objects that its thread autoreleases until it goes out of scope.
class CAutoreleasePool {
public:
    CAutoreleasePool();
    ~CAutoreleasePool();
    CAutoreleasePool(const CAutoreleasePool&) = delete;
    CAutoreleasePool& operator=(const CAutoreleasePool&) = delete;

private:
    friend class CObject;

    CAutoreleasePool* m_outer;
    std::vector<CObject*> m_objects;
};

} // namespace Quarx::Platform
