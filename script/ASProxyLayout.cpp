/*
 * Walks the object tree depth first, registers the script types it needs and records where each
 * proxy will lie. An object without sub-objects uses the plain type of its kind, while others get
 * a numbered class of their own. Sizes add up from the leaves, so a finished layout tells how
 * large a block must be.
 */
#include "script/ASProxyLayout.h"

#include "script/proxies/ASProxyTypes.h"

namespace Quarx::AppEngineAngelScript {

namespace {

class CTypeRegistrar {
public:
    CTypeRegistrar(AngelScript::asIScriptEngine& engine, int& classCounter)
        : m_engine(engine), m_classCounter(classCounter) {}

    std::vector<SASProxyLayout> RegisterChildren(const CASObjectTreeNode& node) {
        std::vector<SASProxyLayout> children;
        for (const auto& [name, child] : node.GetChildren()) {
            if (const auto layout = RegisterObjectTypes(child)) {
                layout->name = name;
                children.push_back(std::move(*layout));
            }
        }
        return children;
    }

    // The owner's size so far is the new member's offset. After an own proxy of 16 bytes, members
    // of 16 and 48 lie at 16 and 32, and the owner grows to 80. The root has no proxy and starts
    // at 0.
    static void AppendMember(SASProxyLayout& owner, SASProxyLayout member) {
        member.offset = owner.size;
        owner.size += member.size;
        owner.members.push_back(std::move(member));
    }

private:
    /// Null for a collection without elements and members, which has no type.
    std::unique_ptr<SASProxyLayout> RegisterObjectTypes(const CASObjectTreeNode& node) {
        auto layout = std::make_unique<SASProxyLayout>();
        layout->kind = GetProxyKind(node.GetObject());
        RegisterProxyKind(m_engine, layout->kind);
        layout->typeName = GetProxyTypeName(layout->kind);
        layout->size = GetProxySize(layout->kind);

        // Children and the element are registered before the class, whose registration names their
        // types.
        auto children = RegisterChildren(node);
        const bool isCollection = layout->kind == EProxyKind::kCollection;
        // Names sort as text, so a prototype's `[]` comes after the numbered elements and is taken
        // only when there are none. The result may be null, for an element that is itself an empty
        // collection.
        if (isCollection && !node.GetElements().empty())
            layout->element = RegisterObjectTypes(node.GetElements().begin()->second);

        if (!children.empty() || !node.GetElements().empty())
            RegisterClass(*layout, std::move(children));
        else if (isCollection)
            return nullptr;
        return layout;
    }

    void RegisterClass(SASProxyLayout& layout, std::vector<SASProxyLayout> children) {
        layout.typeName = "_" + layout.typeName + "_Class" + std::to_string(++m_classCounter);
        RegisterProxyClass(m_engine, layout.kind, layout.typeName, layout.element ? layout.element->typeName : "");
        for (auto& child : children) {
            // The size is passed as the place that `AppendMember` then gives the child, so the two
            // calls must stay in this order. A child that is refused takes no room.
            if (RegisterProxyMember(m_engine, layout.typeName, child.typeName, child.name, layout.size))
                AppendMember(layout, std::move(child));
        }
    }

    AngelScript::asIScriptEngine& m_engine;
    int& m_classCounter;
};

} // namespace

SASProxyLayout SASProxyLayout::Register(AngelScript::asIScriptEngine& engine, const CASObjectTreeNode& root,
                                        int& classCounter) {
    SASProxyLayout layout;
    for (auto& global : CTypeRegistrar(engine, classCounter).RegisterChildren(root))
        CTypeRegistrar::AppendMember(layout, std::move(global));
    return layout;
}

} // namespace Quarx::AppEngineAngelScript
