#pragma once

#include "foundation/runtime/NamedObjectsFactory.h"

namespace Quarx::System {
class IThreadInvoker;
}

namespace Quarx::AppEngine {

class ISkinModel;

/// Hands out the strings of a model, by name, as proxies for use on another thread. The proxies may outlive the
/// factory but not the strings.
class CAppNamedObjectsMTProxyFactory : public virtual Runtime::INamedObjectsFactory {
public:
    /// Both are borrowed. The invoker, which may be null, serves the thread that will use the proxies.
    CAppNamedObjectsMTProxyFactory(ISkinModel* model, System::IThreadInvoker* consumerInvoker)
        : m_model(model), m_consumerInvoker(consumerInvoker) {}

    /// Knows `ICaptureString` and `IConstCaptureString` only. Waits for the model's thread.
    void* CreateNamedObject(const char* name, const char* interfaceId) override;

private:
    template <class Interface, class Proxy>
    Interface* CreateProxy(const char* name) const;

    ISkinModel* m_model;
    System::IThreadInvoker* m_consumerInvoker;
};

} // namespace Quarx::AppEngine
