#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Quarx::AppEngineAngelScript {

class CASProxyBase;

/// [owner] The storage of a group of proxies, which never move and share one reference count.
class CASProxyBlock {
public:
    struct SReleaser {
        void operator()(CASProxyBlock* block) const { block->Release(); }
    };
    /// One reference to a block.
    using Ptr = std::unique_ptr<CASProxyBlock, SReleaser>;

    static Ptr Create(size_t size) { return Ptr(new CASProxyBlock(size)); }

    /// A further reference, which keeps the proxies in place.
    [[nodiscard]] Ptr Share();
    void AddRef() { ++m_references; }
    /// The last release invalidates all proxies, and then destroys them.
    void Release();

    void InvalidateAll();

    /// The address that many bytes into the storage; null for a block without storage.
    void* GetItem(size_t offset) const { return m_storage ? m_storage.get() + offset : nullptr; }

private:
    friend class CASProxyBase;

    explicit CASProxyBlock(size_t size);
    ~CASProxyBlock();

    std::vector<CASProxyBase*> m_proxies;
    int m_references = 1;
    std::unique_ptr<std::byte[]> m_storage;
};

} // namespace Quarx::AppEngineAngelScript
