#pragma once

#include "SkinEngine/parser/Reporter.h"
#include "SkinEngine/parser/TemplateNode.h"

namespace Quarx::AppEngine {

/// Records elements as templates, and owns these until they are detached or cleared.
class CTemplateParser {
public:
    /// Either name may be null. The log is borrowed and may be null.
    CTemplateParser(const char* templateElementName, const char* innerContentElementName, Core::IMessageLog* log)
        : m_report(log), m_templateElementName(templateElementName),
          m_innerContentElementName(innerContentElementName) {}

    /// Opens the template that the attribute "id" names. A missing or taken id is logged and opens nothing.
    bool StartTemplate(const Containers::IConstNamedAttributes& attributes);

    /// Opens a template whose defaults are the attributes other than "id"; false when the id is taken.
    bool BeginRecording(const char* id, const Containers::IConstNamedAttributes& attributes);

    /// Elements that arrive while no template is open are dropped. A nested template is recorded as ordinary elements.
    void RecordStartElement(const char* name, const Containers::IConstNamedAttributes& attributes);

    /// Answers whether the name is that of the template element.
    bool RecordEndElement(const char* name);

    bool EndTemplate();

    /// No instance of any template may be left.
    void Clear();

    IParsedTemplatesMap& GetTemplatesMap() { return m_templates; }

private:
    class CTemplatesMap final : public IParsedTemplatesMap {
    public:
        /// Null, with the new template destroyed, when the id is taken.
        CTemplateRootNode* Add(const char* id, std::unique_ptr<CTemplateRootNode> root);
        void Clear() { m_roots.clear(); }

        IParsedTemplate* FindTemplate(const char* id) const override;
        std::unique_ptr<IParsedTemplate> DetachTemplate(const char* id) override;
        bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
        bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

    private:
        CoreUtilities::TTextMap<std::unique_ptr<CTemplateRootNode>> m_roots;
    };

    std::unique_ptr<CTemplateNode> CreateNode(const char* name, const Containers::IConstNamedAttributes& attributes);

    CTemplatesMap m_templates;
    CReporter m_report;
    std::vector<CTemplateNode*> m_openNodes;
    Core::CCharString m_templateElementName;
    Core::CCharString m_innerContentElementName;
    bool m_innerContentSeen = false;
    int m_nestedTemplateDepth = 0;
};

} // namespace Quarx::AppEngine
