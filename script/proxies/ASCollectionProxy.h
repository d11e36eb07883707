#pragma once

#include "datamodel/Collection.h"
#include "foundation/core/Connection.h"
#include "script/proxies/ASProxyBase.h"

#include <cstdint>

namespace Quarx::AppEngineAngelScript {

/// Keeps one block of proxies for each element. The proxies of removed elements die before their objects do; those of
/// new elements are for the owner to build, when it hears that the update has ended.
class CASCollectionProxy final : public TASProxy<DataModel::IConstCollection> {
public:
    using TASProxy::TASProxy;

    /// Runs the commands around each change of the collection. They are borrowed until the proxy is invalidated.
    void Follow(Core::ICommand& beginUpdate, Core::ICommand& endUpdate);
    void Invalidate() override;

    size_t GetCount() const { return m_elements.size(); }
    CASProxyBlock& GetElementBlock(size_t index) const { return *m_elements[index]; }

    /// The block starts with the element's own proxy.
    void Append(CASProxyBlock::Ptr element) { m_elements.push_back(std::move(element)); }
    /// Invalidates and releases the elements from `count` on.
    void Truncate(size_t count);

    /// The index operator of scripts. Null, with an exception raised, when there is no such element.
    void* GetElement(uint32_t index) const;

private:
    std::vector<CASProxyBlock::Ptr> m_elements;
    Core::CConnection m_countChanging;
    Core::CConnection m_countChanged;
};

} // namespace Quarx::AppEngineAngelScript
