#pragma once

#include "SkinEngine/parser/Reporter.h"
#include "SkinEngine/parser/SerializableNamedAttributes.h"

namespace Quarx::AppEngine {

/// The definitions of a skin: element names that stand for a base type with default attributes. Every stored definition
/// has a "base_type" other than its own name; longer cycles are for the caller to detect.
class CDefineParser : public virtual Serialization::ISerializable {
public:
    /// The log is borrowed and may be null.
    explicit CDefineParser(Core::IMessageLog* log) : m_report(log) {}

    /// Replaces an earlier definition, with a warning. A refused definition is logged and leaves the name undefined.
    void Define(const char* name, const Containers::IConstNamedAttributes& attributes);
    void Undefine(const char* name) { m_definitions.erase(name); }
    void Clear() { m_definitions.clear(); }
    std::size_t GetCount() const { return m_definitions.size(); }

    /// Null for a name that is not defined. The text lives as long as the definition.
    const char* GetBaseType(const char* name) const;

    /// `GetBaseType`, which also gives the element the attributes of the definition that it lacks.
    const char* ExpandElement(const char* name, Containers::INamedAttributes& attributes) const;

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;

    /// Adds to the present definitions, which win. A refused definition makes the answer false.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    using Definition = Serialization::CSerializableNamedAttributes;

    bool AddDefinition(const char* name, std::unique_ptr<Definition> definition);

    CReporter m_report;
    CoreUtilities::TTextMap<std::unique_ptr<Definition>> m_definitions;
};

} // namespace Quarx::AppEngine
