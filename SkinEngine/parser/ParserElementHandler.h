#pragma once

#include "foundation/core/NamedAttributes.h"

namespace Quarx::AppEngine {

/// Receives a well-nested stream of elements, read from a file or replayed from a template.
class IParserElementHandler {
public:
    virtual ~IParserElementHandler() = default;

    /// May change the attributes.
    virtual bool StartElement(const char* name, Containers::INamedAttributes& attributes) = 0;
    virtual bool EndElement(const char* name) = 0;

    /// Stands for an element of a template whose text would grow too long with the parameters in. It gets an end
    /// like any start.
    virtual bool StartOverlongElement(const char* name) = 0;
};

} // namespace Quarx::AppEngine
