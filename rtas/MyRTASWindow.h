#pragma once

#include "gui/Window.h"

/// [main] The borderless window that holds an editor over the host's window. Key presses that the editor has no use for
/// go to the host's front document window, so that the host's shortcuts keep working.
class CMyRTASWindow : public Quarx::GUI::CWindow {
public:
    bool Create(Quarx::GUI::NativeWindowHandle parent) override { return CreateChildWindow(parent); }

protected:
    void HandleNativeEvent(const Quarx::GUI::Private::COSXNativeNSEvent& event) override;

private:
    bool CreateChildWindow(Quarx::GUI::NativeWindowHandle parent);
    Quarx::GUI::NativeWindowHandle FindDocumentWindow() const;
    bool IsSkippedHostWindow(const Quarx::Platform::CWindow& window) const;

    bool m_forwarding = false;
};
