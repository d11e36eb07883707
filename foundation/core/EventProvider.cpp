#include "foundation/core/EventProvider.h"

#include <limits>

namespace Quarx::Core {

template class TIListenable<ICommand>;

void CEventProvider::AddListener(ICommand* listener) {
    m_listeners.Add(listener);
}

void CEventProvider::RemoveListener(ICommand*& listener, bool destroy) {
    if (destroy) {
        m_listeners.RemoveAll(listener);
        delete std::exchange(listener, nullptr);
    } else {
        m_listeners.RemoveFirst(listener);
    }
}

void CEventProvider::PurgeListener(ICommand* listener) {
    m_listeners.RemoveAll(listener);
}

void CEventProvider::Notify() {
    if (m_enabled)
        m_listeners.ExecuteAll(TListenerList<ICommand>::EOrder::kSharedPosition);
    else if (m_pendingCount < std::numeric_limits<int>::max())
        ++m_pendingCount;
}

void CEventProvider::Enable(bool enable) {
    m_enabled = enable;
    if (enable)
        m_pendingCount = 0;
}

} // namespace Quarx::Core
