/*
 * Lays the proxies of a model into one block, at the offsets its layout gives, and declares script
 * globals that point into that block. Each collection is handed two commands that bracket its
 * changes. When the outermost change ends, the object tree is read anew from the model and the
 * collections are walked again, so that blocks of elements are dropped or added. The main block is
 * never replaced, since the globals hold addresses in it.
 */
#include "script/ASModelBinding.h"

#include "script/proxies/ASCollectionProxy.h"
#include "script/proxies/ASProxyTypes.h"

namespace Quarx::AppEngineAngelScript {

CASModelBinding::CASModelBinding(AngelScript::asIScriptEngine& engine, SASProxyLayout layout,
                                 Runtime::IDynamicObjectsDictionary& model)
    : m_layout(std::move(layout)), m_model(model), m_block(CASProxyBlock::Create(m_layout.size)) {
    const auto root = CASObjectTreeNode::FromDictionary(model);
    for (const auto& global : m_layout.members) {
        // Proxies are built even for a name that the model lacks, so that the whole block is
        // filled; such a name just gets no global.
        BuildProxies(global, root.GetChild(global.name), *m_block, global.offset);
        if (root.GetChildren().contains(global.name))
            RegisterProxyGlobal(engine, global.typeName, global.name, m_block->GetItem(global.offset));
    }
}

void CASModelBinding::BuildProxies(const SASProxyLayout& layout, const CASObjectTreeNode& node, CASProxyBlock& block,
                                   size_t offset) {
    CASProxyBase& proxy = ConstructProxy(layout.kind, block, offset, node.GetObject());
    if (layout.element) {
        auto& collection = static_cast<CASCollectionProxy&>(proxy);
        collection.Follow(m_beginUpdate, m_endUpdate);
        RebindElements(*layout.element, node, collection);
    }
    for (const auto& member : layout.members)
        BuildProxies(member, node.GetChild(member.name), block, offset + member.offset);
}

void CASModelBinding::RebindMembers(const SASProxyLayout& layout, const CASObjectTreeNode& node, CASProxyBlock& block,
                                    size_t offset) {
    for (const auto& member : layout.members)
        RebindObject(member, node.GetChild(member.name), block, offset + member.offset);
}

void CASModelBinding::RebindObject(const SASProxyLayout& layout, const CASObjectTreeNode& node, CASProxyBlock& block,
                                   size_t offset) {
    if (layout.element)
        RebindElements(*layout.element, node, *static_cast<CASCollectionProxy*>(block.GetItem(offset)));
    RebindMembers(layout, node, block, offset);
}

void CASModelBinding::RebindElements(const SASProxyLayout& layout, const CASObjectTreeNode& node,
                                     CASCollectionProxy& collection) {
    // A dead collection counts as empty and loses all its blocks. If a live one grows from 3
    // elements to 5, blocks 0 to 2 stay and 3 and 4 are built.
    const size_t count = collection.IsAlive() ? node.GetElements().size() : 0;
    collection.Truncate(count);
    for (size_t index = 0; index < count; ++index) {
        if (index < collection.GetCount()) {
            // An existing block keeps its proxies as they are; only the collections nested in it
            // are brought up to date.
            RebindObject(layout, node.GetElement(index), collection.GetElementBlock(index), 0);
        } else {
            auto block = CASProxyBlock::Create(layout.size);
            BuildProxies(layout, node.GetElement(index), *block, 0);
            collection.Append(std::move(block));
        }
    }
}

void CASModelBinding::EndUpdate() {
    // A change that began before its collection had a proxy ends without having been counted.
    if (m_updateDepth > 0)
        --m_updateDepth;
    // Of two nested changes the inner end leaves a depth of 1 and does nothing; the outer one
    // reaches 0 and rebinds.
    if (m_updateDepth == 0)
        RebindMembers(m_layout, CASObjectTreeNode::FromDictionary(m_model), *m_block, 0);
}

} // namespace Quarx::AppEngineAngelScript
