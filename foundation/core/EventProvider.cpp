#include "foundation/core/EventProvider.h"

#include <limits>

namespace Quarx::Core {

void CEventProvider::AddListener(ICommand* listener) {
    listeners_.Add(listener);
}

void CEventProvider::RemoveListener(ICommand*& listener, bool destroy) {
    if (destroy) {
        listeners_.RemoveAll(listener);
        delete std::exchange(listener, nullptr);
    } else {
        listeners_.RemoveFirst(listener);
    }
}

void CEventProvider::PurgeListener(ICommand* listener) {
    listeners_.RemoveAll(listener);
}

void CEventProvider::Notify() {
    if (enabled_)
        listeners_.ExecuteAll(TListenerList<ICommand>::EOrder::kSharedPosition);
    else if (pendingCount_ < std::numeric_limits<int>::max())
        ++pendingCount_;
}

void CEventProvider::Enable(bool enable) {
    enabled_ = enable;
    if (enable)
        pendingCount_ = 0;
}

} // namespace Quarx::Core
