#pragma once

#include "script/engine/ASLibrary.h"
#include "script/proxies/ASProxyBlock.h"

namespace Quarx::AppEngineAngelScript {

/// What scripts hold in place of a model object. A proxy is constructed inside a block and outlives its object: once
/// invalidated, it raises a script exception on every use.
///
/// Scripts convert between proxy types without adjusting the address, so all proxies use single inheritance.
class CASProxyBase {
public:
    explicit CASProxyBase(CASProxyBlock& block) : m_block(block) { block.m_proxies.push_back(this); }
    CASProxyBase(const CASProxyBase&) = delete;
    CASProxyBase& operator=(const CASProxyBase&) = delete;
    virtual ~CASProxyBase() = default;

    /// Cuts the proxy from its object for good.
    virtual void Invalidate() {}

    void AddRef() { m_block.AddRef(); }
    void Release() { m_block.Release(); }
    CASProxyBase& Self() { return *this; }

protected:
    CASProxyBlock& GetBlock() const { return m_block; }

    /// Passes the object on, and raises the exception when it is null.
    template <class Interface>
    static Interface* Require(Interface* object) {
        if (!object)
            AngelScriptEngine::RaiseScriptException("Dead object access");
        return object;
    }

private:
    CASProxyBlock& m_block;
};

/// A proxy of one interface of its object. With a null object it is dead from the start.
template <class ObjectInterface>
class TASProxy : public CASProxyBase {
public:
    using Interface = ObjectInterface;

    TASProxy(CASProxyBlock& block, Interface* object) : CASProxyBase(block), m_object(object) {}

    void Invalidate() override { m_object = nullptr; }
    bool IsAlive() const { return m_object != nullptr; }

    /// Null, with the script exception raised, when the proxy is dead.
    Interface* Access() const { return Require(m_object); }

private:
    Interface* m_object;
};

} // namespace Quarx::AppEngineAngelScript
