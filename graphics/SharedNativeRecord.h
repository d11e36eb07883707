#pragma once

#include "foundation/core/EventProvider.h"
#include "platform/graphics/Counted.h"

namespace Quarx::Graphics {

/// [main] What the handles on one native bitmap, image or cursor have in common. It starts with one holder and deletes
/// itself when the last one lets go.
class CSharedNativeRecord final {
public:
    /// Takes over the caller's reference on the native object, which may be null.
    explicit CSharedNativeRecord(Platform::CCounted* native) : m_native(native) {}

    CSharedNativeRecord& AddRef();
    void Release();
    int GetRefCount() const { return m_references; }

    /// Fires after every change of the count.
    Core::IEventProvider& GetChangedEvent() { return m_changed; }

    /// `T` must be the type of the object that the record was made with.
    template <class T>
    T* GetNative() const {
        return static_cast<T*>(m_native);
    }

    /// Hands the record's reference to the caller; all holders see null from now on.
    template <class T>
    T* DetachNative() {
        T* native = GetNative<T>();
        m_native = nullptr;
        return native;
    }

    /// A disowned record leaves its native object alone when it goes.
    void Disown() { m_owned = false; }
    bool IsOwned() const { return m_owned; }

private:
    ~CSharedNativeRecord();

    bool m_owned = true;
    Core::CEventProvider m_changed;
    Platform::CCounted* m_native;
    int m_references = 1;
};

/// Gives one reference back. Null is ignored.
void ReleaseNativeObject(const Platform::CCounted* object);

} // namespace Quarx::Graphics
