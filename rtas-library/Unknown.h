#pragma once

#include "rtas-library/LibraryTypes.h"

#include <memory>

namespace DOA {

using InterfaceID = FourCharCode;

class IUnknown {
public:
    static constexpr InterfaceID kID = MakeCode("Unkn");

    /// On success the caller holds a reference to the answer; otherwise the answer is null.
    virtual Result QueryInterface(InterfaceID id, void** answer) = 0;

    /// Both answer the new count.
    virtual int32_t AddRef() = 0;
    virtual int32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

/// [main] Reference counting that can be left to an outer object. The count is plain.
class CUnknown : public virtual IUnknown {
public:
    /// Starts with one reference, the caller's.
    explicit CUnknown(CUnknown* outer = nullptr);
    virtual ~CUnknown();
    CUnknown(const CUnknown&) = delete;
    CUnknown& operator=(const CUnknown&) = delete;

    Result QueryInterface(InterfaceID id, void** answer) final;
    int32_t AddRef() final { return m_outer->NonDelegatingAddRef(); }
    int32_t Release() final { return m_outer->NonDelegatingRelease(); }

    int32_t NonDelegatingAddRef() { return ++m_references; }

    /// The last release deletes the object.
    int32_t NonDelegatingRelease();

    static int32_t GetLiveObjectCount();

protected:
    /// Null for an interface that the object lacks.
    virtual void* FindInterface(InterfaceID id);

private:
    int32_t m_references = 1;
    CUnknown* m_outer;
};

/// A counted object that answers for one more interface.
template <class Interface>
class TUnknown : public CUnknown, public Interface {
protected:
    void* FindInterface(InterfaceID id) override {
        return id == Interface::kID ? static_cast<Interface*>(this) : CUnknown::FindInterface(id);
    }
};

struct SReleaser {
    void operator()(IUnknown* object) const { object->Release(); }
};

/// Holds one reference.
template <class T>
using TReference = std::unique_ptr<T, SReleaser>;

} // namespace DOA
