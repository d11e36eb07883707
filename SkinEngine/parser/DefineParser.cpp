/*
 * Keeps a map from element names to attribute sets and uses it to turn a defined element into its
 * base type. New definitions, whether from Define or from a stream, go through AddDefinition,
 * which holds the checks on base_type. Lookups go one level deep, so a caller follows a chain of
 * definitions by asking again with the returned name.
 */
#include "SkinEngine/parser/DefineParser.h"

#include "SkinEngine/parser/NamedItems.h"

namespace Quarx::AppEngine {

using Core::CCharString;

namespace {

constexpr const char* kBaseType = "base_type";

} // namespace

void CDefineParser::Define(const char* name, const Containers::IConstNamedAttributes& attributes) {
    // The old entry has to go first, because AddDefinition never overwrites one.
    const bool wasDefined = m_definitions.erase(name) > 0;
    AddDefinition(name, std::make_unique<Definition>(attributes));
    if (wasDefined)
        m_report.Warning(CCharString(name) +
                         ": this element has already been defined. The new definition overrides the previous one.");
}

bool CDefineParser::AddDefinition(const char* name, std::unique_ptr<Definition> definition) {
    const char* baseType = definition->GetValue(kBaseType);
    if (!baseType)
        return m_report.Error(CCharString(name) +
                              ": invalid definition, the mandatory 'base_type' attribute is not defined");
    if (std::strcmp(baseType, name) == 0)
        return m_report.Error(CCharString(name) + ": base_type cannot be the same as the defined element name.");
    // try_emplace leaves an existing entry alone and the answer is still true. This is how present
    // definitions win when a stream is read.
    m_definitions.try_emplace(name, std::move(definition));
    return true;
}

const char* CDefineParser::GetBaseType(const char* name) const {
    const auto entry = m_definitions.find(name);
    return entry == m_definitions.end() ? nullptr : entry->second->GetValue(kBaseType);
}

const char* CDefineParser::ExpandElement(const char* name, Containers::INamedAttributes& attributes) const {
    const auto entry = m_definitions.find(name);
    if (entry == m_definitions.end())
        return nullptr;
    // The element's own values win. With a definition of base_type="TEXT" color="red", an element
    // with color="blue" stays blue and gains base_type="TEXT".
    entry->second->ForEach([&attributes](const char* attribute, const char* value) {
        if (!attributes.GetValue(attribute))
            attributes.SetValue(attribute, value);
    });
    // Taken from the definition, since the element may carry a base_type of its own, for instance
    // from an earlier expansion.
    return entry->second->GetValue(kBaseType);
}

bool CDefineParser::SerializeTo(Serialization::IWriteDataStream& stream) const {
    return Serialization::WriteNamedItems(stream, m_definitions);
}

bool CDefineParser::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    return Serialization::ReadNamedItems<Definition>(
        stream, [this](const char* name, auto definition) { return AddDefinition(name, std::move(definition)); });
}

} // namespace Quarx::AppEngine
