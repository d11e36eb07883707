#pragma once

#include "foundation/core/Connection.h"
#include "gui/Widget.h"
#include "gui/input/WidgetEventsTarget.h"
#include "gui/light/LightInput.h"

namespace Quarx::GUI {

/// [main] The native widget that hosts a tree of light widgets: it draws the tree, hands it the input of its view, and
/// keeps its own size and enabled state equal to the root's.
class CLightWidgetAdapter : public CWidget, public CWidgetEventsTarget {
public:
    /// The root is not null. One that is not owned must outlive the adapter.
    CLightWidgetAdapter(ILightWidget* root, bool owned);
    ~CLightWidgetAdapter() override;

    ILightWidget* GetRootLightWidget() const { return m_root.Get(); }
    /// Gives up the focus and removes the root's children, to make room for another content.
    void DetachContent();

    /// Applies to the root too.
    void SetMouseSensitive(bool sensitive) override;
    /// Sets the root's cursor.
    void SetCursor(const ICursor* cursor) override { m_root->SetCursor(cursor); }
    /// That of the light widget under the pointer, or null.
    ICursor* GetCursor() const override;

    Graphics::I2DGraphics* GetGraphics() const override { return &m_root->GetRecursiveGraphics(); }
    IWidgetEventsTarget& GetEventsHandler() override { return *this; }
    IMouseTarget& GetMouseTarget() override { return m_mouseRouter; }
    IKeyboardTarget& GetKeyboardTarget() override { return m_keyboardRouter; }
    bool HitTestPoint(const Core::C2DPoint& point) const override;

    using CWidget::OnCreate;
    using CWidgetEventsTarget::OnCreate;
    void OnSize(const ISizeEvent& event) override;
    void OnEnable(const IEnableEvent& event) override;
    void OnClose(const IEvent& event) override;

protected:
    bool DoCreateForWidget(IWidget& parent) override;

private:
    void DropFocusAndHover();

    Core::TOwnership<ILightWidget> m_root;
    Private::CLightInputManager m_inputManager{*this};
    Private::CLightMouseRouter m_mouseRouter{*m_root, m_inputManager};
    Private::CLightKeyboardRouter m_keyboardRouter{*m_root, m_inputManager};
    Core::CConnection m_rootEnabled;
    Core::CConnection m_rootResized;
};

} // namespace Quarx::GUI
