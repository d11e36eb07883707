#include "script/proxies/ASEventProviderProxy.h"

#include "script/engine/ASEngine.h"
#include "script/engine/ASReferenceRoom.h"

#include <angelscript.h>

#include <algorithm>
#include <string>

namespace Quarx::AppEngineAngelScript {

using AngelScript::asIScriptFunction;
using AngelScriptEngine::CASEngine;
using AngelScriptEngine::FunctionPtr;
using AngelScriptEngine::MakeRoomForReference;

namespace {

/// Every mention of `object.method` makes a new delegate, so delegates are compared by what they are made of.
bool IsSameCallback(const asIScriptFunction& first, const asIScriptFunction& second) {
    return &first == &second ||
           (first.GetDelegateFunction() && first.GetDelegateFunction() == second.GetDelegateFunction() &&
            first.GetDelegateObject() == second.GetDelegateObject());
}

} // namespace

void CASEventProviderProxy::Invalidate() {
    TASProxy::Invalidate();
    m_listener.Disconnect();
    // Releasing a delegate may run a script's destructor, which must not meet the list half cleared.
    const auto released = std::exchange(m_callbacks, {});
}

CASProxyBase& CASEventProviderProxy::AddCallback(asIScriptFunction* callback) {
    FunctionPtr reference(callback);
    if (!Access() || !callback || !MakeRoomForReference(*callback))
        return *this;
    if (m_callbacks.size() >= AngelScriptEngine::kMaxEventCallbacks) {
        static const std::string reason =
            "Too many callbacks: an event holds at most " + std::to_string(AngelScriptEngine::kMaxEventCallbacks);
        AngelScriptEngine::RaiseScriptException(reason.c_str());
        return *this;
    }
    if (m_callbacks.empty())
        m_listener = {*Access(), [this] { Fire(); }};
    m_callbacks.emplace_back(std::move(reference));
    return *this;
}

CASProxyBase& CASEventProviderProxy::RemoveCallback(asIScriptFunction* callback) {
    const FunctionPtr reference(callback);
    if (!Access() || !callback)
        return *this;

    const auto newest = std::find_if(m_callbacks.rbegin(), m_callbacks.rend(),
                                     [&](const Callback& entry) { return IsSameCallback(*entry, *callback); });
    if (newest != m_callbacks.rend())
        m_callbacks.erase(std::prev(newest.base()));
    if (m_callbacks.empty())
        m_listener.Disconnect();
    return *this;
}

void CASEventProviderProxy::Fire() {
    if (!AngelScript::asGetActiveContext())
        return;

    // A callback may change the list, or remove the element that this proxy belongs to.
    const auto keptAlive = GetBlock().Share();
    for (const Callback& callback : std::vector(m_callbacks)) {
        if (CASEngine* engine = CASEngine::Of(*callback->GetEngine()); engine && IsAlive())
            engine->Run(*callback);
    }
}

} // namespace Quarx::AppEngineAngelScript
