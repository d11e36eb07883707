#pragma once

#include "gui/Widget.h"

namespace Quarx::GUI {

/// The base of widgets with a plain view, which draw and take input through the toolkit.
class CCustomWidget : public CWidget {
public:
    /// The flag makes no difference on this platform.
    explicit CCustomWidget(bool = false) {}

protected:
    bool DoCreateForWidget(IWidget& parent) override { return CreateNativeView(parent.GetNativeView()); }
};

/// A plain container, which keeps the toolkit's widgets apart from the view of a host.
class CIsolationWidget : public CWidget {
public:
    bool CreateInNativeView(NativeViewHandle parent) { return CreateNativeView(parent); }

protected:
    bool DoCreateForWidget(IWidget& parent) override { return CreateInNativeView(parent.GetNativeView()); }
};

} // namespace Quarx::GUI
