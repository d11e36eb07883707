#pragma once

#include "foundation/core/EventProvider.h"
#include "foundation/core/Interfaces.h"

namespace Quarx::DataModel {

/// A link or connection that can be suspended. Nothing is queued meanwhile: resuming reads the present state.
class IDisconnectAndPause : public virtual Core::IDisconnect {
public:
    virtual void SetPaused(bool paused) = 0;
};

/// A mapping whose two ends can be exchanged.
class IReverse {
public:
    virtual ~IReverse() = default;

    virtual void SetReverse(bool reverse) = 0;
    virtual bool IsReverse() const = 0;
    virtual Core::IEventProvider& GetReverseChangedEvent() const = 0;
};

} // namespace Quarx::DataModel
