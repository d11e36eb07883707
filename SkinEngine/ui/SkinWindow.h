#pragma once

#include "SkinEngine/ui/SkinUI.h"
#include "gui/WidgetInterfaces.h"

#include <optional>

namespace Quarx::DataModel::Objects {
class IConstAction;
}

namespace Quarx::Graphics {
class I2DGraphics;
}

namespace Quarx::AppEngine {

/// [main] The widget that a skin is built into, as the SKIN element sees it.
class ISkinWindow : public virtual GUI::ICreatableWidget {
public:
    /// Each copies the text, which may be null.
    virtual void SetAuthor(const char* author) = 0;
    virtual void SetComment(const char* comment) = 0;
    virtual void SetName(const char* name) = 0;
    virtual void SetLanguageVersion(const char* version) = 0;
    virtual void SetEngineVersion(const char* version) = 0;

    /// What the report after loading shows besides errors.
    virtual void SetShowInfo(bool show) = 0;
    virtual void SetShowWarnings(bool show) = 0;

    virtual ISkinUI& GetSkinUI() = 0;
    virtual const ISkinUI& GetConstSkinUI() const = 0;

    /// Takes an ERefreshPriority. Above the default, the skin's clocks get a thread of their own.
    virtual void SetRefreshPriority(int priority) = 0;

    virtual bool IsLoaded() const = 0;
    virtual Core::IEventProvider& GetLoadedChangedEvent() const = 0;

    /// The window is never larger than an editor may be (`LimitEditorSize`). This answers the last size asked for that
    /// was cut, once; nothing when none was since the last call.
    virtual std::optional<Core::C2DSize> TakeCutSize() = 0;

    /// The root cell, which follows the window's size until the skin is unloaded. It belongs to the skin data.
    virtual void SetContentCell(Layout::ILayoutCell* cell) = 0;

    /// What the window itself draws, for a skin without a light widget as its background.
    virtual void SetBackgroundGraphics(std::unique_ptr<Graphics::I2DGraphics> graphics) = 0;

    /// The opacity of the whole native window, from 0 to 1; `SetOpacity` is that of this widget alone.
    virtual void SetWindowOpacity(double opacity) = 0;
    virtual double GetWindowOpacity() const = 0;

    /// Borrowed; null for the owner's default.
    virtual void SetRightClickAction(DataModel::Objects::IConstAction* action) = 0;
};

} // namespace Quarx::AppEngine
