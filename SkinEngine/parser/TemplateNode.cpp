/*
 * Stores the tree of a recorded element in a data stream, and replays a template's tree as starts
 * and ends sent to a handler. A replay walks the tree depth first and keeps its path in a vector
 * rather than in recursive calls, so that Continue can return at a placeholder and go on from
 * there at the next call. An instance borrows both the tree and the handler, which must outlive
 * it.
 */
#include "SkinEngine/parser/TemplateNode.h"

#include "SkinEngine/parser/DelimitedNames.h"
#include "foundation/serialization/DataStream.h"
#include "foundation/serialization/ListFormat.h"

namespace Quarx::AppEngine {

using Serialization::GetIndexedItemName;

bool CTemplateNode::SerializeTo(Serialization::IWriteDataStream& stream) const {
    bool written = stream.WriteString("name", m_name);
    written &= stream.WriteObject("attributes", m_attributes);
    written &= stream.WriteInt("childrenCount", static_cast<int>(m_children.size()));
    int index = 0;
    for (const auto& child : m_children)
        written &= stream.WriteObject(GetIndexedItemName("child", index++), *child);
    return written;
}

bool CTemplateNode::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    int count = 0;
    bool read = stream.ReadText("name", m_name);
    read &= stream.ReadObject("attributes", m_attributes);
    read &= stream.ReadInt("childrenCount", count);
    // A count above the limit is refused before any child is made. After that, a child that fails
    // only turns the result false, and the others are still read.
    if (!read || count > Serialization::kMaxStoredCount)
        return false;

    for (int index = 0; index < count; ++index) {
        auto child = std::make_unique<CTemplateNode>();
        if (stream.ReadObject(GetIndexedItemName("child", index), *child))
            AddChild(std::move(child));
        else
            read = false;
    }
    return read;
}

class CTemplateRootNode::CInstance final : public IParsedTemplateInstance {
public:
    CInstance(CTemplateRootNode& root, const Containers::IConstNamedAttributes& attributes,
              IParserElementHandler& handler)
        : m_root(root), m_handler(handler), m_parameters(root.GetAttributes()), m_path{{&root}} {
        // Copied over the template's defaults, so a parameter that the element leaves out keeps
        // its default.
        m_parameters.CopyFrom(attributes);
        ++m_root.m_instanceCount;
    }

    CInstance(const CInstance&) = delete;
    CInstance& operator=(const CInstance&) = delete;
    ~CInstance() override { --m_root.m_instanceCount; }

    bool Continue() override {
        while (!m_path.empty()) {
            auto& [node, nextChild] = m_path.back();
            if (nextChild == node->GetChildren().size()) {
                Leave(*node);
                continue;
            }
            // The index moves on first, so that a resumed replay passes the placeholder, and
            // before Enter, whose push_back can invalidate the references into m_path. For the
            // children A, placeholder and B, the first call sends A and returns false with the
            // index at 2; the second sends B and returns true.
            const CTemplateNode& child = *node->GetChildren()[nextChild++];
            if (child.IsPlaceholder())
                return false;
            Enter(child);
        }
        return true;
    }

    bool SubstituteParameters(const char* text, Core::CCharString& result) const override {
        result = text;
        return Containers::ReplaceDelimitedNames(m_parameters, result) != Containers::EReplacement::kTooLong;
    }

private:
    struct CPosition {
        const CTemplateNode* node;
        std::size_t nextChild = 0;
    };

    void Enter(const CTemplateNode& node) {
        m_path.push_back({&node});
        // Works on a copy, so that the recorded attributes keep their names for the next instance.
        Containers::CNamedAttributes attributes(node.GetAttributes());
        if (Containers::ReplaceDelimitedNamesInAttributes(m_parameters, attributes) ==
            Containers::EReplacement::kTooLong)
            m_handler.StartOverlongElement(node.GetName());
        else
            m_handler.StartElement(node.GetName(), attributes);
    }

    void Leave(const CTemplateNode& node) {
        m_path.pop_back();
        // The root was never started, so it gets no end.
        if (&node != &m_root)
            m_handler.EndElement(node.GetName());
    }

    CTemplateRootNode& m_root;
    IParserElementHandler& m_handler;
    Containers::CNamedAttributes m_parameters;
    std::vector<CPosition> m_path; // from the root to the innermost open element
};

std::unique_ptr<IParsedTemplateInstance>
CTemplateRootNode::Instantiate(const Containers::IConstNamedAttributes& attributes, IParserElementHandler* handler) {
    return std::make_unique<CInstance>(*this, attributes, *handler);
}

} // namespace Quarx::AppEngine
