#pragma once

#include "gui/Window.h"

namespace Quarx::GUI {

/// An ordinary window with a title bar and a close button.
class CFrameWindow : public CWindow {
public:
    bool Create(NativeWindowHandle owner) override { return CreateNativeWindow(owner); }
};

} // namespace Quarx::GUI
