#pragma once

#include "datamodel/actions/CustomAction.h"
#include "foundation/core/NamedAttributes.h"

namespace Quarx::AppEngine {

/// Makes the actions of one "type" of ACTION element.
class ICustomActionFactory {
public:
    virtual ~ICustomActionFactory() = default;

    /// Borrows the log of the skin, which may be null, and answers the previous one.
    virtual Core::IMessageLog* SetContext(Core::IMessageLog* log) = 0;

    /// A new action that the caller owns; null refuses the element.
    [[nodiscard]] virtual ICustomAction* Create(const Containers::IConstNamedAttributes& attributes) const = 0;
};

} // namespace Quarx::AppEngine
