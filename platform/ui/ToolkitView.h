#pragma once

#include "platform/graphics/NativeFont.h"
#include "platform/ui/View.h"

struct _GtkWidget;

namespace Quarx::Platform {

/// A view that is a real GTK widget: the base of the layer's controls.
///
/// The widget is painted in the view's place in the tree, and follows its frame, clip and visibility. The mouse
/// reaches the view as messages and the widget through GTK; keys reach the widget through the view's own "keyDown:"
/// and "keyUp:". Without a display there is no widget, and the view is blank.
class CToolkitView : public CView {
public:
    static CClass* StaticClass();

    /// For `platform/` only.
    _GtkWidget* GetWidget() const { return m_widget; }

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    /// The font that was set, else that of the user interface; null when the system has no fonts.
    CNativeFont* GetFont();
    /// The font is retained. Ignores null.
    void SetFont(CNativeFont* font);

protected:
    /// Called once, from the subclass's constructor. Takes over the floating reference.
    void SetWidget(_GtkWidget* widget);
    /// The widget that takes the keys, where that is a part of the whole.
    virtual _GtkWidget* GetFocusWidget() const { return m_widget; }

    void WillDeallocate() override;
    void WindowDidChange(CWindow* previous) override;
    void OnEvent(ObjectMessage message, CEvent& event) override;
    bool OnAcceptsFirstMouse(CObject*) override { return true; }
    bool OnAcceptsFirstResponder() override;
    bool OnBecomeFirstResponder() override;
    bool OnResignFirstResponder() override;

private:
    _GtkWidget* m_widget = nullptr;
    TCountedPtr<CNativeFont> m_font;
    bool m_enabled = true;
};

} // namespace Quarx::Platform
