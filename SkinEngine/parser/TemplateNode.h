#pragma once

#include "SkinEngine/parser/ParsedTemplate.h"
#include "SkinEngine/parser/SerializableNamedAttributes.h"

#include <vector>

namespace Quarx::AppEngine {

/// A recorded element, with its attributes as they were written.
class CTemplateNode : public virtual Serialization::ISerializable {
public:
    using Children = std::vector<std::unique_ptr<CTemplateNode>>;

    CTemplateNode() = default;
    CTemplateNode(const char* name, const Containers::IConstNamedAttributes& attributes)
        : m_name(name), m_attributes(attributes) {}

    const char* GetName() const { return m_name; }
    const Containers::IConstNamedAttributes& GetAttributes() const { return m_attributes; }
    const Children& GetChildren() const { return m_children; }
    CTemplateNode& AddChild(std::unique_ptr<CTemplateNode> child) { return *m_children.emplace_back(std::move(child)); }

    virtual bool IsPlaceholder() const { return false; }

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;

    /// The kind of a node is not stored, so a placeholder comes back as an ordinary element.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    Core::CCharString m_name;
    Serialization::CSerializableNamedAttributes m_attributes;
    Children m_children;
};

/// Marks where the children of the element that names the template go. Neither it nor its content is replayed.
class CTemplateContentNode final : public CTemplateNode {
public:
    using CTemplateNode::CTemplateNode;

    bool IsPlaceholder() const override { return true; }
};

/// A template: its name is the id, its attributes are the parameters' defaults, and only its children are replayed.
class CTemplateRootNode final : public CTemplateNode, public IParsedTemplate {
public:
    using CTemplateNode::CTemplateNode;

    std::unique_ptr<IParsedTemplateInstance> Instantiate(const Containers::IConstNamedAttributes& attributes,
                                                         IParserElementHandler* handler) override;
    int GetInstanceCount() const override { return m_instanceCount; }

private:
    class CInstance;

    int m_instanceCount = 0;
};

} // namespace Quarx::AppEngine
