/*
 * Keeps the list of element blocks in step with a collection by dropping blocks when it is about
 * to shrink and leaving additions to the borrowed commands.
 */
#include "script/proxies/ASCollectionProxy.h"

#include <algorithm>

namespace Quarx::AppEngineAngelScript {

void CASCollectionProxy::Follow(Core::ICommand& beginUpdate, Core::ICommand& endUpdate) {
    if (!IsAlive())
        return;
    m_countChanging = {Access()->GetCountChangingEvent(), [this, &beginUpdate](int count) {
                           beginUpdate.Execute();
                           // A negative count would become a huge size and remove nothing; clamped
                           // to 0 it removes all elements.
                           Truncate(static_cast<size_t>(std::max(count, 0)));
                       }};
    m_countChanged = {Access()->GetCountChangedEvent(), [&endUpdate] { endUpdate.Execute(); }};
}

void CASCollectionProxy::Invalidate() {
    TASProxy::Invalidate();
    m_countChanging.Disconnect();
    m_countChanged.Disconnect();
    // The elements live in blocks of their own, which invalidating this proxy's block would not
    // reach.
    Truncate(0);
}

void CASCollectionProxy::Truncate(size_t count) {
    while (m_elements.size() > count) {
        // Taken off the list first, so that code run by the invalidation sees a list without this
        // element.
        const auto element = std::move(m_elements.back());
        m_elements.pop_back();
        element->InvalidateAll();
    }
}

void* CASCollectionProxy::GetElement(uint32_t index) const {
    if (!Access())
        return nullptr;
    if (index < m_elements.size())
        return m_elements[index]->GetItem(0);
    AngelScriptEngine::RaiseScriptException(AngelScriptEngine::kIndexOutOfBounds);
    return nullptr;
}

} // namespace Quarx::AppEngineAngelScript
