#pragma once

#include "foundation/core/EventProvider.h"
#include "foundation/core/Interfaces.h"
#include "foundation/core/Vector.h"
#include "foundation/runtime/TypeInfo.h"

namespace Quarx::DataModel {

/// A number of like items that others can follow, such as the repetitions of a piece of a skin.
class IConstCollection : public virtual Containers::IConstCount, public virtual Core::IDisconnect {
public:
    /// Fires with the new count before any item is made or destroyed.
    virtual Core::TIArgEventProvider<int>& GetCountChangingEvent() const = 0;
    virtual Core::IEventProvider& GetCountChangedEvent() const = 0;

    /// Builds a prototype item, so that scripts can be compiled against what an item defines.
    virtual bool PreCompile() = 0;
};

/// Setting the count makes or destroys items at once.
class ICollection : public virtual IConstCollection, public virtual Containers::ICount {};

} // namespace Quarx::DataModel

QUARX_TYPE_INFO(Quarx::DataModel::IConstCollection, "IConstCollection", "{678763D0-382C-4946-A1B9-5F13ACD72127}");
QUARX_TYPE_INFO(Quarx::DataModel::ICollection, "ICollection", "{933F7F5A-E9E7-41f1-BD26-D139A3175F33}");
