#pragma once

#include "foundation/core/Connection.h"
#include "script/proxies/ASProxyBase.h"

namespace Quarx::AppEngineAngelScript {

/// Lets script functions listen to an event. They hear only the notifications that a running script causes.
class CASEventProviderProxy final : public TASProxy<Core::IEventProvider> {
public:
    using TASProxy::TASProxy;

    void Invalidate() override;

    /// Both take over one reference to the callback, which may be null. One that is added twice runs twice, and
    /// removing takes away its newest entry.
    CASProxyBase& AddCallback(AngelScript::asIScriptFunction* callback);
    CASProxyBase& RemoveCallback(AngelScript::asIScriptFunction* callback);

private:
    using Callback = std::shared_ptr<AngelScript::asIScriptFunction>;

    void Fire();

    std::vector<Callback> m_callbacks;
    Core::CConnection m_listener; // connected while there are callbacks
};

} // namespace Quarx::AppEngineAngelScript
