#pragma once

#include "SkinEngine/parser/ParserElementHandler.h"
#include "foundation/serialization/Serializable.h"

namespace Quarx::AppEngine {

/// One replay of a template, with its parameters.
class IParsedTemplateInstance {
public:
    virtual ~IParsedTemplateInstance() = default;

    /// Replays to the end and answers true, or stops at the place of the inner content and answers false; the next
    /// call goes on from there. The handler's answers are not used.
    virtual bool Continue() = 0;

    /// Puts in `result` the text with every $NAME$ that is a parameter replaced; false when that would be too long.
    virtual bool SubstituteParameters(const char* text, Core::CCharString& result) const = 0;
};

/// Recorded elements that can be replayed any number of times.
class IParsedTemplate {
public:
    virtual ~IParsedTemplate() = default;

    /// An instance that has replayed nothing yet. The attributes are its parameters, over the template's defaults.
    /// The template and the handler must outlive it.
    virtual std::unique_ptr<IParsedTemplateInstance> Instantiate(const Containers::IConstNamedAttributes& attributes,
                                                                 IParserElementHandler* handler) = 0;

    /// The number of instances that are alive.
    virtual int GetInstanceCount() const = 0;
};

/// Templates by id. Reading adds to the present templates, which win.
class IParsedTemplatesMap : public virtual Serialization::ISerializable {
public:
    /// Both answer null for an unknown id.
    virtual IParsedTemplate* FindTemplate(const char* id) const = 0;
    virtual std::unique_ptr<IParsedTemplate> DetachTemplate(const char* id) = 0;
};

} // namespace Quarx::AppEngine
