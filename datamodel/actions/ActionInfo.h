#pragma once

#include "foundation/core/ObjectInfo.h"

#include <memory>

namespace Quarx::Graphics {
class I2DGraphics;
}

namespace Quarx::DataModel::Objects {

/// The name is the action's label in menus.
class IConstActionInfo : public virtual IConstObjectInfo {
public:
    /// May be null.
    virtual const Graphics::I2DGraphics* GetIcon() const = 0;
};

class IActionInfo : public virtual IConstActionInfo, public virtual IObjectInfo {
public:
    /// A shared pointer brings its own deleter, which this layer could not supply for a graphics type.
    using Icon = std::shared_ptr<const Graphics::I2DGraphics>;

    virtual void SetIcon(Icon icon) = 0;
};

class CActionInfo : public CObjectInfo, public virtual IActionInfo {
public:
    explicit CActionInfo(const char* name = "", const char* comment = "", Icon icon = nullptr)
        : CObjectInfo(name, comment), m_icon(std::move(icon)) {}

    const Graphics::I2DGraphics* GetIcon() const override { return m_icon.get(); }

    void SetIcon(Icon icon) override {
        m_icon = std::move(icon);
        NotifyChange();
    }

private:
    Icon m_icon;
};

} // namespace Quarx::DataModel::Objects
