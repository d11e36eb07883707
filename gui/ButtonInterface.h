#pragma once

#include "gui/WidgetInterfaces.h"

namespace Quarx::GUI {

/// [main] A push button.
class IButton : public virtual IWidget {
public:
    /// Makes the button the one that Return presses in its window, or gives that up if it is the one.
    virtual void SetDefault(bool isDefault) = 0;
    /// Acts as a click of the user's.
    virtual void Click() = 0;
};

} // namespace Quarx::GUI
