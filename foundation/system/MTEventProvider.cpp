#include "foundation/system/MTEventProvider.h"

namespace Quarx::System {

void CMTEventProvider::AddListener(Core::ICommand* listener) {
    const Core::CAutoLock lock(*m_lock);
    CEventProvider::AddListener(listener);
}

void CMTEventProvider::RemoveListener(Core::ICommand*& listener, bool destroy) {
    const Core::CAutoLock lock(*m_lock);
    CEventProvider::RemoveListener(listener, destroy);
}

void CMTEventProvider::PurgeListener(Core::ICommand* listener) {
    const Core::CAutoLock lock(*m_lock);
    CEventProvider::PurgeListener(listener);
}

void CMTEventProvider::Notify() {
    const std::shared_ptr<CCriticalSection> section = m_lock;
    const Core::CAutoLock lock(*section);
    CEventProvider::Notify();
}

} // namespace Quarx::System
