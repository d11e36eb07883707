/*
 * Looks up a model's string by name and wraps it in a proxy that carries calls between the
 * consumer's thread and the model's.
 */
#include "SkinEngine/model/AppNamedObjectsMTProxyFactory.h"

#include "SkinEngine/model/SkinModel.h"
#include "datamodel/proxies/MTProxy.h"

namespace Quarx::AppEngine {

using namespace DataModel;

template <class Interface, class Proxy>
Interface* CAppNamedObjectsMTProxyFactory::CreateProxy(const char* name) const {
    auto* original = GetSkinObject<Interface>(m_model->GetObjects(), name, false);
    // An unknown name gives null, not a proxy without a target.
    return original ? new Proxy(original, m_consumerInvoker, m_model->GetThreadInvoker()) : nullptr;
}

void* CAppNamedObjectsMTProxyFactory::CreateNamedObject(const char* name, const char* interfaceId) {
    // The caller gets a void pointer, so the proxy must be converted to exactly the requested
    // interface first.
    if (Core::SafeStrEqual(interfaceId, Runtime::TypeId<ICaptureString>()))
        return CreateProxy<ICaptureString, TCaptureValueMTProxy<ICaptureString>>(name);
    if (Core::SafeStrEqual(interfaceId, Runtime::TypeId<IConstCaptureString>()))
        return CreateProxy<IConstCaptureString, TConstCaptureValueMTProxy<IConstCaptureString>>(name);
    return nullptr;
}

} // namespace Quarx::AppEngine
