#include "gui/light/LightWidgetAdapter.h"

#include "graphics/2DGraphics.h"

namespace Quarx::GUI {

CLightWidgetAdapter::CLightWidgetAdapter(ILightWidget* root, bool owned)
    : CWidgetEventsTarget(CWidget::GetEventsHandler()), m_root(root, owned) {
    SetBufferMode(kOffscreenBitmap);
    root->SetHost(this, &m_inputManager);
    m_rootEnabled = {root->GetEnabledChangedEvent(), [this] { Enable(m_root->IsEnabled()); }};
    m_rootResized = {root->GetGraphics().GetSizeChangedEvent(), [this] { SetSize(m_root->GetSize()); }};
    SetSize(root->GetSize());
    Enable(root->IsEnabled());
}

CLightWidgetAdapter::~CLightWidgetAdapter() {
    m_root->SetHost(nullptr, nullptr);
}

void CLightWidgetAdapter::DetachContent() {
    DropFocusAndHover();
    m_root->RemoveAllChildren();
}

void CLightWidgetAdapter::DropFocusAndHover() {
    m_inputManager.SetFocus(nullptr);
    m_inputManager.SetHover(nullptr);
}

void CLightWidgetAdapter::SetMouseSensitive(bool sensitive) {
    m_root->SetMouseSensitive(sensitive);
    CWidget::SetMouseSensitive(sensitive);
}

ICursor* CLightWidgetAdapter::GetCursor() const {
    const ILightWidget* hovered = m_inputManager.GetHover();
    return hovered ? hovered->GetCursor() : nullptr;
}

bool CLightWidgetAdapter::HitTestPoint(const Core::C2DPoint& point) const {
    return IsMouseSensitive() && Private::FindMouseTarget(*m_root, point);
}

bool CLightWidgetAdapter::DoCreateForWidget(IWidget& parent) {
    return CreateNativeView(parent.GetNativeView());
}

void CLightWidgetAdapter::OnSize(const ISizeEvent& event) {
    m_root->SetSize(event.GetSize());
    CWidgetEventsTarget::OnSize(event);
}

void CLightWidgetAdapter::OnEnable(const IEnableEvent& event) {
    m_root->Enable(event.IsEnabled());
    CWidgetEventsTarget::OnEnable(event);
}

void CLightWidgetAdapter::OnClose(const IEvent& event) {
    DropFocusAndHover();
    CWidgetEventsTarget::OnClose(event);
}

} // namespace Quarx::GUI
