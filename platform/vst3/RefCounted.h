#pragma once

#include "platform/vst3/Base.h"

#include <atomic>
#include <tuple>
#include <utility>

namespace Steinberg {

/// [any] Counts the references to an object that implements `Interfaces`; the last release deletes it. The first
/// interface stands for `FUnknown`.
template <class Derived, class... Interfaces>
class TRefCounted : public Interfaces... {
public:
    TRefCounted() = default;
    TRefCounted(const TRefCounted&) = delete;
    TRefCounted& operator=(const TRefCounted&) = delete;

    tresult queryInterface(const TUID interfaceId, void** object) override {
        if (!object)
            return kInvalidArgument;
        Derived* const self = static_cast<Derived*>(this);
        if ((AnswerInterface<Interfaces>(interfaceId, object, self) || ...))
            return kResultOk;
        if (AnswerInterface<FUnknown>(interfaceId, object, static_cast<First*>(self)))
            return kResultOk;
        *object = nullptr;
        return kNoInterface;
    }

    uint32 addRef() override { return m_references.fetch_add(1, std::memory_order_acq_rel) + 1; }

    uint32 release() override {
        const uint32 left = m_references.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0)
            delete static_cast<Derived*>(this);
        return left;
    }

protected:
    virtual ~TRefCounted() = default;

private:
    using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;

    std::atomic<uint32> m_references = 1;
};

/// Holds one reference, and drops it at the end.
template <class Interface>
class TPtr {
public:
    TPtr() = default;
    /// Takes over the reference that the pointer carries.
    explicit TPtr(Interface* adopted) : m_object(adopted) {}
    TPtr(const TPtr& other) : m_object(other.m_object) {
        if (m_object)
            Quarx::Platform::CallForeign({Quarx::Platform::GetMethodTable(m_object), nullptr, "addRef"},
                                         [this] { m_object->addRef(); });
    }
    TPtr(TPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    TPtr& operator=(TPtr other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~TPtr() { Reset(); }

    /// Takes a reference of its own.
    static TPtr Share(Interface* object) {
        if (object)
            Quarx::Platform::CallForeign({Quarx::Platform::GetMethodTable(object), nullptr, "addRef"},
                                         [object] { object->addRef(); });
        return TPtr(object);
    }

    Interface* Get() const { return m_object; }
    Interface* operator->() const { return m_object; }
    Interface& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    void Reset() {
        // The object may be another maker's, whose exceptions must not reach the host.
        if (Interface* object = std::exchange(m_object, nullptr))
            Quarx::Platform::CallForeign({Quarx::Platform::GetMethodTable(object), nullptr, "release"},
                                         [object] { object->release(); });
    }
    /// For calls that answer an object with its reference.
    void** Receive() {
        Reset();
        return reinterpret_cast<void**>(&m_object);
    }

private:
    Interface* m_object = nullptr;
};

} // namespace Steinberg
