#pragma once

#include "foundation/core/Lock.h"

#include <memory>

namespace Quarx::Core {

/// A share in the one `T` of the process, which lives from the first `Acquire` until the last holder that acquired it
/// is destroyed. Holders may live on any threads; each belongs to one.
template <typename T, typename LockType>
class TSingletonInstance {
public:
    TSingletonInstance() = default;
    TSingletonInstance(const TSingletonInstance&) = delete;
    TSingletonInstance& operator=(const TSingletonInstance&) = delete;

    virtual ~TSingletonInstance() {
        if (!m_instance)
            return;
        const CAutoLock lock(m_shared.lock);
        m_instance.reset();
    }

    T* Acquire() {
        if (!m_instance) {
            const CAutoLock lock(m_shared.lock);
            m_instance = m_shared.instance.lock();
            if (!m_instance)
                m_shared.instance = m_instance = std::shared_ptr<T>(CreateInstance());
        }
        return m_instance.get();
    }

protected:
    virtual T* CreateInstance() { return new T; }

private:
    struct SShared {
        LockType lock;
        std::weak_ptr<T> instance;
    };

    static SShared& GetShared() {
        static SShared shared;
        return shared;
    }

    // Fetched at construction, so that the shared state outlives static holders too.
    SShared& m_shared = GetShared();
    std::shared_ptr<T> m_instance;
};

} // namespace Quarx::Core
