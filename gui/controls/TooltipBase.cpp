#include "gui/controls/TooltipBase.h"

#include "graphics/2DGraphics.h"
#include "graphics/fonts/Font.h"
#include "gui/WindowInterfaces.h"
#include "gui/light/LightWidgetInterface.h"
#include "gui/macos/CocoaUtilities.h"
#include "gui/macos/ObjCRuntime.h"
#include "gui/macos/ViewFunctions.h"

namespace Quarx::GUI::Widgets {
namespace {

constexpr char kTooltipVariable[] = "m_CallbackDataMember";

bool AreAncestorsVisible(const ILightWidget& widget) {
    const ILightWidget* parent = widget.GetParent();
    return !parent || (parent->IsVisible() && AreAncestorsVisible(*parent));
}

} // namespace

CTooltipBase::CTooltipBase(const Core::TIConstValue<const char*>* textSource, bool)
    : m_textSource(textSource), m_font(std::make_unique<Graphics::CFont>()),
      m_owner(ObjCRuntime::CreateHelperObject(
          "CTooltipBase_COSXTooltipOwner", kTooltipVariable, this, [](NativeClassHandle ownerClass) {
              Platform::kStringForToolTip.AddTo(ownerClass, OnTextRequest, "@@:@i{_NSPoint=ff}^v");
          })) {
}

CTooltipBase::~CTooltipBase() {
    Detach();
    m_owner->SetVariable(kTooltipVariable, nullptr);
}

void CTooltipBase::SetFont(const Graphics::IFont& font) {
    m_font.reset(font.Clone());
}

bool CTooltipBase::CreateForLightWidget(ILightWidget& parent) {
    Attach(nullptr, &parent);
    return parent.GetHostWidget() != nullptr;
}

bool CTooltipBase::CreateForWidget(IWidget& parent) {
    Attach(&parent, nullptr);
    return true;
}

bool CTooltipBase::CreateForWindow(IWindow& parent) {
    IWidget* content = parent.GetContentWidget();
    return content && CreateForWidget(*content);
}

void CTooltipBase::Attach(IWidget* widget, ILightWidget* lightWidget) {
    Detach();
    m_widget = widget;
    m_lightWidget = lightWidget;
    const auto follow = [this](Core::IEventProvider& event) {
        m_geometryConnections.emplace_back(event, [this] { Reattach(); });
    };

    Core::IEventProvider& moved = widget ? widget->GetPositionChangedEvent() : lightWidget->GetPositionChangedEvent();
    m_widgetLifetime = moved.WatchLifetime();
    follow(moved);
    if (const IWidget* host = widget ? widget : lightWidget->GetHostWidget())
        follow(host->GetSizeChangedEvent());
    // The ancestors' sizes decide how much of the widget is cut off.
    for (const ILightWidget* level = lightWidget; level; level = level->GetParent())
        follow(level->GetGraphicsConst().GetSizeChangedEvent());
    Reattach();
}

void CTooltipBase::Detach() {
    RemoveArea();
    m_geometryConnections.clear();
    m_widgetLifetime.reset();
}

void CTooltipBase::RemoveArea() {
    if (const auto area = std::exchange(m_area, nullptr))
        area->Remove();
}

void CTooltipBase::Reattach() {
    RemoveArea();
    if (m_widgetLifetime.expired())
        return;
    const IWidget* host = m_lightWidget ? m_lightWidget->GetHostWidget() : m_widget;
    const NativeViewHandle view = host ? host->GetNativeView() : nullptr;
    if (!view)
        return;
    const Core::C2DRectangle area =
        m_lightWidget ? GetVisibleRectangle(*m_lightWidget) : Core::C2DRectangle({}, host->GetSize());
    m_area = Platform::CToolTipArea::Add(*view, OSXGUIUtils::ToCocoaRect(view, area), *m_owner);
}

bool CTooltipBase::IsShownAt(const Core::C2DPoint& point) const {
    if (m_widgetLifetime.expired())
        return false;
    if (!m_lightWidget)
        return m_widget->HitTest(point) && m_widget->IsShown();

    const Core::C2DRectangle bounds(m_lightWidget->GetPositionInHost(), m_lightWidget->GetSize());
    return m_lightWidget->GetHostWidget() && point.IsInside(bounds) && m_lightWidget->IsShown() &&
           AreAncestorsVisible(*m_lightWidget) &&
           m_lightWidget->HitTest({point.x - bounds.origin.x, point.y - bounds.origin.y});
}

NativeObjectHandle CTooltipBase::OnTextRequest(NativeObjectHandle owner, NativeSelector, NativeObjectHandle view,
                                               Platform::UIPoint point) {
    auto* self = ObjCRuntime::GetVariable<CTooltipBase>(owner, kTooltipVariable);
    if (!self || !self->IsShownAt(OSXGUIUtils::FromCocoaPoint(OSXGUIUtils::AsNSView(view), point)))
        return nullptr;
    self->m_lastText = OSXGUIUtils::CreateNSString(self->m_textSource->GetValue());
    return self->m_lastText.Get();
}

} // namespace Quarx::GUI::Widgets
