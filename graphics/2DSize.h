#pragma once

#include "foundation/core/EventProvider.h"
#include "foundation/geometry/Geometry.h"

namespace Quarx::Graphics {

/// Something whose size can be read and watched.
class IConst2DSize {
public:
    virtual ~IConst2DSize() = default;

    virtual Core::C2DSize GetSize() const = 0;

    /// Fires after the size has changed.
    virtual Core::IEventProvider& GetSizeChangedEvent() const = 0;
};

class I2DSize : public virtual IConst2DSize {
public:
    virtual void SetSize(const Core::C2DSize& size) = 0;
};

} // namespace Quarx::Graphics
