/*
 * Builds templates out of the elements handed to it and keeps them by id. BeginRecording opens a
 * root, RecordStartElement and RecordEndElement then grow the tree beneath it, and EndTemplate
 * closes whatever is still open. The stack of open nodes holds plain pointers into trees that the
 * map owns, which is why Clear empties the stack first.
 */
#include "SkinEngine/parser/TemplateParser.h"

#include "SkinEngine/parser/NamedItems.h"

namespace Quarx::AppEngine {

using Containers::IConstNamedAttributes;

bool CTemplateParser::StartTemplate(const IConstNamedAttributes& attributes) {
    const char* id = attributes.GetValue("id");
    if (!id)
        return m_report.Error("id attribute missing in template definition.");
    return BeginRecording(id, attributes) ||
           m_report.Error(Core::CCharString("'") + id + "': template already defined.");
}

bool CTemplateParser::BeginRecording(const char* id, const IConstNamedAttributes& attributes) {
    Containers::CNamedAttributes defaults(attributes);
    // The id names the template and is not to become a parameter.
    defaults.RemoveValue("id");
    CTemplateRootNode* root = m_templates.Add(id, std::make_unique<CTemplateRootNode>(id, defaults));
    if (root)
        m_openNodes.push_back(root);
    return root != nullptr;
}

void CTemplateParser::RecordStartElement(const char* name, const IConstNamedAttributes& attributes) {
    if (m_templateElementName == name)
        ++m_nestedTemplateDepth;
    // The pointer stays valid while siblings are added, since a parent holds its children by
    // unique_ptr.
    if (!m_openNodes.empty())
        m_openNodes.push_back(&m_openNodes.back()->AddChild(CreateNode(name, attributes)));
}

std::unique_ptr<CTemplateNode> CTemplateParser::CreateNode(const char* name, const IConstNamedAttributes& attributes) {
    // Within a nested template the element belongs to that one, so here it is kept as an ordinary
    // element.
    if (m_innerContentElementName == name && m_nestedTemplateDepth == 0) {
        // With a log, the first of two becomes the placeholder, and the second is warned about and
        // kept as an ordinary element; without a log both become placeholders.
        if (!std::exchange(m_innerContentSeen, true) || !m_report.GetLog())
            return std::make_unique<CTemplateContentNode>(name, attributes);
        m_report.Warning(m_innerContentElementName + ": cannot be used multiple times within a TEMPLATE");
    }
    return std::make_unique<CTemplateNode>(name, attributes);
}

bool CTemplateParser::RecordEndElement(const char* name) {
    if (!m_openNodes.empty())
        m_openNodes.pop_back();
    const bool isTemplateElement = m_templateElementName == name;
    if (isTemplateElement)
        --m_nestedTemplateDepth;
    return isTemplateElement;
}

bool CTemplateParser::EndTemplate() {
    m_openNodes.clear();
    // Lets the next template have a placeholder of its own.
    m_innerContentSeen = false;
    m_nestedTemplateDepth = 0;
    return true;
}

void CTemplateParser::Clear() {
    EndTemplate();
    m_templates.Clear();
}

CTemplateRootNode* CTemplateParser::CTemplatesMap::Add(const char* id, std::unique_ptr<CTemplateRootNode> root) {
    const auto [entry, added] = m_roots.try_emplace(id, std::move(root));
    return added ? entry->second.get() : nullptr;
}

IParsedTemplate* CTemplateParser::CTemplatesMap::FindTemplate(const char* id) const {
    const auto entry = m_roots.find(id);
    return entry == m_roots.end() ? nullptr : entry->second.get();
}

std::unique_ptr<IParsedTemplate> CTemplateParser::CTemplatesMap::DetachTemplate(const char* id) {
    // Takes the entry out of the map, so the caller owns the template and the id is free again.
    const auto entry = m_roots.extract(id);
    return entry ? std::move(entry.mapped()) : nullptr;
}

bool CTemplateParser::CTemplatesMap::SerializeTo(Serialization::IWriteDataStream& stream) const {
    return Serialization::WriteNamedItems(stream, m_roots);
}

bool CTemplateParser::CTemplatesMap::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    return Serialization::ReadNamedItems<CTemplateRootNode>(stream, [this](const char* id, auto root) {
        // An id that is already taken keeps its template, and reading goes on.
        Add(id, std::move(root));
        return true;
    });
}

} // namespace Quarx::AppEngine
