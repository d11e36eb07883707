/*
 * Ends the lives of proxies that were constructed in raw storage, which calls no destructors by
 * itself.
 */
#include "script/proxies/ASProxyBlock.h"

#include "script/proxies/ASProxyBase.h"

namespace Quarx::AppEngineAngelScript {

CASProxyBlock::CASProxyBlock(size_t size) : m_storage(size ? std::make_unique<std::byte[]>(size) : nullptr) {
}

CASProxyBlock::~CASProxyBlock() {
    // All proxies are cut off before the first is destroyed, so none is invalidated after a
    // neighbour has gone.
    InvalidateAll();
    for (CASProxyBase* proxy : m_proxies)
        std::destroy_at(proxy);
}

CASProxyBlock::Ptr CASProxyBlock::Share() {
    AddRef();
    return Ptr(this);
}

void CASProxyBlock::Release() {
    if (--m_references == 0)
        delete this;
}

void CASProxyBlock::InvalidateAll() {
    for (CASProxyBase* proxy : m_proxies)
        proxy->Invalidate();
}

} // namespace Quarx::AppEngineAngelScript
