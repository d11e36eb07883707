#pragma once

#include <list>
#include <mutex>

namespace Quarx::GUI {

/// Lets the toolkit treat a native object that it did not make as one of its own.
class IObjectAdapter {
public:
    virtual ~IObjectAdapter() = default;

    /// Gives the native object its own class back and forgets it.
    virtual void Detach() = 0;
};

/// [any] The adapters that are alive. Those still listed when the list goes are detached and deleted.
class CLockedPointerList {
public:
    ~CLockedPointerList() {
        const std::lock_guard lock(m_mutex);
        while (!m_adapters.empty()) {
            IObjectAdapter* adapter = m_adapters.front();
            m_adapters.remove(adapter);
            adapter->Detach();
            delete adapter;
        }
    }

    void Add(IObjectAdapter* adapter) {
        const std::lock_guard lock(m_mutex);
        m_adapters.push_back(adapter);
    }

    /// Removes every entry of the adapter, without deleting it.
    void Remove(IObjectAdapter* adapter) {
        const std::lock_guard lock(m_mutex);
        m_adapters.remove(adapter);
    }

private:
    std::recursive_mutex m_mutex;
    std::list<IObjectAdapter*> m_adapters;
};

} // namespace Quarx::GUI
