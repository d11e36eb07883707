#pragma once

#include "foundation/core/Command.h"
#include "script/ASProxyLayout.h"

namespace Quarx::AppEngineAngelScript {

class CASCollectionProxy;

/// The proxies of one model, declared as global variables, with the collections among them kept up to date.
/// Scripts point into it, so it must live until their engine has shut down.
class CASModelBinding {
public:
    /// The model is borrowed until `Invalidate`. Objects that the layout lacks are left out, and members that the
    /// model lacks get dead proxies.
    CASModelBinding(AngelScript::asIScriptEngine& engine, SASProxyLayout layout,
                    Runtime::IDynamicObjectsDictionary& model);
    CASModelBinding(const CASModelBinding&) = delete;
    CASModelBinding& operator=(const CASModelBinding&) = delete;

    /// Cuts every proxy from its object.
    void Invalidate() { m_block->InvalidateAll(); }

private:
    void BuildProxies(const SASProxyLayout& layout, const CASObjectTreeNode& node, CASProxyBlock& block, size_t offset);
    void RebindMembers(const SASProxyLayout& layout, const CASObjectTreeNode& node, CASProxyBlock& block,
                       size_t offset);
    void RebindObject(const SASProxyLayout& layout, const CASObjectTreeNode& node, CASProxyBlock& block, size_t offset);
    void RebindElements(const SASProxyLayout& layout, const CASObjectTreeNode& node, CASCollectionProxy& collection);
    void EndUpdate();

    SASProxyLayout m_layout;
    Runtime::IDynamicObjectsDictionary& m_model;
    int m_updateDepth = 0;
    Core::CLambdaCommand m_beginUpdate{[this] { ++m_updateDepth; }};
    Core::TCommand<CASModelBinding> m_endUpdate{this, &CASModelBinding::EndUpdate};
    CASProxyBlock::Ptr m_block;
};

} // namespace Quarx::AppEngineAngelScript
