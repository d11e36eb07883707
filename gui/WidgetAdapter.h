#pragma once

#include "gui/WidgetBase.h"
#include "gui/macos/LockedPointerList.h"

namespace Quarx::GUI {

/// Makes a widget of a view that somebody else made. The view keeps its own behaviour, and its events are relayed to
/// the adapter's listeners. An adapter is made with `new` and deletes itself with its view, or goes at unload.
class CWidgetAdapter final : public CWidgetBase, private virtual IObjectAdapter {
public:
    /// Stays without a view when the view has a widget already.
    explicit CWidgetAdapter(NativeViewHandle view);
    /// Removes a view that is still attached from its superview.
    ~CWidgetAdapter() override;

    void Detach() override;
    void SetBufferMode(int) override {}

private:
    void UnlinkFromView() override;
    void OnNativeViewDealloc(const INativeEvent& event) override;
};

/// The view's widget, which is a new adapter if it had none; null for null. The caller does not own it.
IWidget* GetOrCreateWidgetForView(NativeViewHandle view);

} // namespace Quarx::GUI
