#pragma once

#include <memory>

namespace Quarx::Platform {

/// [main] Base of the graphics objects that several holders share. A new object has one reference, its maker's.
/// The count is plain, as all holders are on the main thread.
class CCounted {
public:
    CCounted(const CCounted&) = delete;
    CCounted& operator=(const CCounted&) = delete;

    void Retain() const { ++m_references; }

    /// Gives one reference back; the last one destroys the object.
    void Release() const;

    int GetRetainCount() const { return m_references; }

protected:
    CCounted() = default;
    virtual ~CCounted() = default;

private:
    mutable int m_references = 1;
};

struct SCountedReleaser {
    void operator()(const CCounted* object) const { object->Release(); }
};

/// Holds one reference. It takes over the reference that it is given and adds none.
template <class T>
using TCountedPtr = std::unique_ptr<T, SCountedReleaser>;

/// Adds a reference for the caller. Null stays null.
template <class T>
T* Retained(T* object) {
    if (object)
        object->Retain();
    return object;
}

} // namespace Quarx::Platform
