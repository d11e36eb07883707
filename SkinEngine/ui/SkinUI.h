#pragma once

#include "foundation/core/Capture.h"
#include "foundation/core/Command.h"
#include "foundation/core/Interfaces.h"

#include <memory>

namespace Quarx::GUI {
class IChildCreate;
class ILightWidget;
} // namespace Quarx::GUI

namespace Quarx::Layout {
class ILayoutCell;
class ITableLayoutRow;
} // namespace Quarx::Layout

namespace Quarx::AppEngine {

class ISkinModel;

enum ERefreshPriority : int { kRefreshDefault = 0, kRefreshNormal = 1, kRefreshHigh = 2 };

/// [main] Keeps what is built for one skin, or for one item of a collection. Its gesture lasts from the first gesture
/// of any of its capture sources to the end of the last.
class ISkinUI : public virtual Core::ICapture, public virtual Core::IDisconnect {
public:
    virtual void AddFontFile(const char* path) = 0;

    /// Each takes the object over: its parent must not own it too.
    virtual void AddWidget(std::unique_ptr<GUI::IChildCreate> widget) = 0;
    virtual void AddLightWidget(std::unique_ptr<GUI::ILightWidget> widget) = 0;
    virtual void AddLayoutCell(std::unique_ptr<Layout::ILayoutCell> cell) = 0;

    /// A row of a table that outlives this object, which removes the row again.
    virtual void AddTableRow(Layout::ITableLayoutRow& row) = 0;

    /// The command runs once, after the model is disconnected and while its objects still exist.
    virtual void AddDisconnectCommand(std::unique_ptr<Core::ICommand> command) = 0;

    /// The source is borrowed. Removing it ends the gesture that it has open.
    virtual void AddCaptureSource(Core::IConstCapture& source) = 0;
    virtual void RemoveCaptureSource(Core::IConstCapture& source) = 0;

    /// An ERefreshPriority.
    virtual int GetRefreshPriority() const = 0;
    virtual void SetRefreshPriority(int priority) = 0;

    virtual const ISkinModel& GetConstSkinModel() const = 0;
    virtual ISkinModel& GetSkinModel() = 0;

    /// Disconnects the model, takes the cells and light widgets out of their parents, and runs the disconnect commands.
    /// Destroys nothing else, and may run again.
    virtual void DisconnectAll() = 0;
    void Disconnect() override { DisconnectAll(); }
};

/// The commands that create native widgets in their parents, once the skin is linked and laid out.
class ISkinWidgetOpenList {
public:
    virtual ~ISkinWidgetOpenList() = default;

    virtual void AddOpenWidget(const GUI::IChildCreate* key, std::unique_ptr<Core::ICommand> command) = 0;

    /// Drops the first command of that key, if there is one.
    virtual void RemoveOpenWidget(const GUI::IChildCreate* key) = 0;
};

} // namespace Quarx::AppEngine
