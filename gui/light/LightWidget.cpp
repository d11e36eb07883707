#include "gui/light/LightWidget.h"

#include "foundation/core/StdIterator.h"
#include "graphics/resources/Cursor.h"
#include "gui/WidgetFunctions.h"
#include "gui/light/LightTargets.h"
#include "gui/light/RecursiveGraphics.h"

#include <algorithm>
#include <cmath>

namespace Quarx::GUI {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Core::C2DVector;

namespace {

// How many widgets one invalidation looks at for what covers it. Past them the area goes on as it is, which costs a
// larger redraw and never a wrong picture, so that placing each of many siblings does not look at all the others.
constexpr int kMaxOccluders = 64;

/// Cuts from an area what a widget and its descendants are sure to paint over. The area and the clip are in the same
/// coordinates, in which the widget's parent lies at `parentCorner`. Each widget looked at takes one of `budget`.
void Occlude(C2DRectangle& area, const ILightWidget& widget, const C2DVector& parentCorner, const C2DRectangle& clip,
             int& budget) {
    if (area.IsEmpty() || budget <= 0)
        return;
    --budget;
    if (!widget.IsVisible() || widget.GetOpacity() < 1)
        return;
    const C2DRectangle bounds = GetBounds(widget) + parentCorner;
    const C2DRectangle painted = bounds.Intersect(clip);
    if (painted.Intersect(area).IsEmpty())
        return;
    if (!widget.IsTransparent()) {
        area.Subtract(painted);
        return;
    }
    const C2DVector corner(bounds.origin);
    auto occludeChild = [&](const ILightWidget& child) {
        Occlude(area, child, corner, painted, budget);
        return !area.IsEmpty() && budget > 0;
    };
    TLightChildVisitor visitor(occludeChild);
    widget.VisitChildren(visitor);
}

} // namespace

CLightWidget::CLightWidget()
    : m_cursor(CCursor::CreateSystemCursor(kCursorNormal)),
      m_keyboardTarget(std::make_unique<CLightKeyboardTarget>(*this)),
      m_mouseTarget(std::make_unique<CLightMouseTarget>(*this)),
      m_recursiveGraphics(std::make_unique<CRecursiveGraphics>(*this)) {
}

CLightWidget::~CLightWidget() {
    m_graphicsGone = true;
    CLightWidget::SetParent(nullptr, false);
    CLightWidget::RemoveAllChildren();
}

// Graphics

void CLightWidget::ConnectGraphics() {
    Graphics::I2DGraphics& graphics = GetGraphics();
    m_graphicsGone = false;
    m_lastGraphicsSize = graphics.GetSize();
    m_graphicsInvalidated = {graphics.GetInvalidateEvent(), [this](const C2DRectangle& area) { InvalidateRect(area); }};
    m_graphicsResized = {graphics.GetSizeChangedEvent(), [this] { OnGraphicsResized(); }};
}

void CLightWidget::DisconnectGraphics() {
    m_graphicsInvalidated.Disconnect();
    m_graphicsResized.Disconnect();
    m_graphicsGone = true;
}

void CLightWidget::OnGraphicsResized() {
    InvalidateRect({{}, m_lastGraphicsSize});
    Invalidate();
    m_lastGraphicsSize = GetSize();
}

const Graphics::I2DGraphics& CLightWidget::GetGraphicsConst() const {
    return const_cast<CLightWidget*>(this)->GetGraphics();
}

C2DSize CLightWidget::GetSize() const {
    return m_graphicsGone ? m_lastGraphicsSize : GetGraphicsConst().GetSize();
}

void CLightWidget::SetSize(const C2DSize& size) {
    if (!m_graphicsGone)
        GetGraphics().SetSize(size);
}

bool CLightWidget::IsTransparent() const {
    return m_graphicsGone || m_opacity < 1 || GetGraphicsConst().IsTransparent();
}

bool CLightWidget::HitTest(const C2DPoint& point) const {
    return !m_graphicsGone && GetGraphicsConst().HitTest(point);
}

Graphics::I2DGraphics& CLightWidget::GetRecursiveGraphics() {
    return *m_recursiveGraphics;
}

void CLightWidget::SetBuffered(bool buffered) {
    m_recursiveGraphics->SetBuffered(buffered);
}

bool CLightWidget::IsBuffered() const {
    return m_recursiveGraphics->IsBuffered();
}

// Invalidation

void CLightWidget::InvalidateRect(const C2DRectangle& area) {
    if (area.size.width == 0 || area.size.height == 0)
        return;
    if (!IsShown())
        return DiscardCachedPictures();

    if (m_parent)
        m_parent->InvalidateRect(GetUncoveredAreaInParent(area));
    else
        m_host->InvalidateRect(area);
    m_areaInvalidated.Notify(area);
    m_invalidated.Notify();
}

C2DRectangle CLightWidget::GetUncoveredAreaInParent(const C2DRectangle& area) const {
    const C2DRectangle parentArea({}, m_parent->GetSize());
    C2DRectangle uncovered = (area + C2DVector(m_position)).Intersect(parentArea);
    int budget = kMaxOccluders;
    auto occludeSibling = [&](const ILightWidget& sibling) {
        Occlude(uncovered, sibling, {}, parentArea, budget);
        return !uncovered.IsEmpty() && budget > 0;
    };
    TLightChildVisitor visitor(occludeSibling);
    m_parent->VisitChildrenAbove(*this, visitor);
    return uncovered;
}

void CLightWidget::DiscardCachedPictures() {
    m_recursiveGraphics->MarkDirty();
    if (m_parent)
        m_parent->DiscardCachedPictures();
}

// Visibility, place and opacity

NativeWindowHandle CLightWidget::GetParentNativeWindow() const {
    const IWidget* host = GetHostWidget();
    return host ? host->GetParentNativeWindow() : nullptr;
}

void CLightWidget::Show(bool visible) {
    if (visible == m_visible)
        return;
    if (m_visible)
        Invalidate();
    m_visible = visible;
    if (m_visible)
        Invalidate();
    m_visibleChanged.Notify();
}

bool CLightWidget::IsShown() const {
    const IWidget* host = GetHostWidget();
    return m_visible && host && host->IsShown();
}

void CLightWidget::SetPosition(const C2DPoint& position) {
    if (position == m_position)
        return;
    Invalidate();
    m_position = position;
    Invalidate();
    NotifyPositionChanged();
}

void CLightWidget::NotifyPositionChanged() {
    m_positionChanged.Notify();
    for (const Child& child : m_children)
        child->NotifyPositionChanged();
}

C2DPoint CLightWidget::GetPositionInHost() const {
    return m_parent ? m_parent->GetPositionInHost() + C2DVector(m_position) : m_position;
}

C2DPoint CLightWidget::GetScreenPosition() const {
    C2DPoint corner;
    PointToScreen(corner);
    return corner;
}

void CLightWidget::PointToScreen(C2DPoint& point) const {
    if (const IWidget* host = GetHostWidget()) {
        point += C2DVector(GetPositionInHost());
        ConvertWidgetToScreen(*host, point);
    }
}

void CLightWidget::SetOpacity(float opacity) {
    if (std::isnan(opacity) || opacity == m_opacity)
        return;
    m_opacity = opacity;
    Invalidate();
    m_opacityChanged.Notify();
}

// State and input

void CLightWidget::Enable(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    UpdateState();
    m_enabledChanged.Notify();
}

void CLightWidget::SetFocus(bool focused) {
    IInputManager* inputManager = GetInputManager();
    if (inputManager && focused)
        inputManager->SetFocus(this);
    else if (HasFocus())
        inputManager->SetFocus(nullptr);
}

bool CLightWidget::HasFocus() const {
    const IInputManager* inputManager = GetInputManager();
    return inputManager && inputManager->GetFocus() == this;
}

void CLightWidget::SetAutoFocus(bool autoFocus) {
    if (autoFocus == m_autoFocus)
        return;
    m_autoFocus = autoFocus;
    if (m_autoFocus && m_mouseOver)
        SetFocus(true);
}

void CLightWidget::SetMouseOver(bool mouseOver) {
    m_mouseOver = mouseOver;
    UpdateState();
}

void CLightWidget::UpdateState() {
    if (m_graphicsGone)
        return;
    if (!IsEnabled())
        m_state.SetValue(kDisabled);
    else if (IsMouseOver())
        m_state.SetValue(kMouseOver);
    else
        m_state.SetValue(HasFocus() ? kFocused : kNormal);
}

void CLightWidget::SetCursor(const ICursor* cursor) {
    m_cursor.reset(cursor ? cursor->Clone() : nullptr);
}

IKeyboardTarget& CLightWidget::GetKeyboardTarget() {
    return *m_keyboardTarget;
}

IMouseTarget& CLightWidget::GetMouseTarget() {
    return *m_mouseTarget;
}

// The tree

void CLightWidget::SetHost(IWidget* host, IInputManager* inputManager) {
    SetParent(nullptr, false);
    m_host = host;
    m_inputManager = inputManager;
}

/// This and the parent's AddChild and RemoveChild call each other; each stops once its own side is up to date.
void CLightWidget::SetParent(ILightWidget* parent, bool owned) {
    if (parent && parent == m_parent)
        return;
    if (IInputManager* inputManager = GetInputManager())
        OnLeavingTree(*inputManager);
    m_host = nullptr;
    m_inputManager = nullptr;

    if (ILightWidget* previous = std::exchange(m_parent, nullptr))
        previous->RemoveChild(this);
    m_parent = parent;
    if (parent)
        parent->AddChild(this, owned);
}

void CLightWidget::OnLeavingTree(IInputManager& inputManager) {
    inputManager.Forget(*this);
    SetMouseOver(false);
    for (const Child& child : m_children)
        child->OnLeavingTree(inputManager);
}

void CLightWidget::AddChild(ILightWidget* child, bool owned) {
    if (!child)
        return;
    child->SetParent(this, owned);
    if (const auto entry = FindChild(child); entry != m_children.end())
        return entry->Set(child, owned);
    m_children.emplace_back(child, owned);
    m_childEntries.emplace(child, std::prev(m_children.end()));
    InvalidateRect(GetBounds(*child));
}

bool CLightWidget::RemoveChild(ILightWidget* child) {
    const auto entry = FindChild(child);
    if (entry == m_children.end())
        return false;
    const bool owned = entry->IsOwned();
    entry->Detach();
    m_childEntries.erase(child);
    m_children.erase(entry);
    child->SetParent(nullptr, false);
    InvalidateRect(GetBounds(*child));
    return owned;
}

void CLightWidget::RemoveAllChildren() {
    while (!m_children.empty()) {
        ILightWidget* child = m_children.front().Get();
        if (RemoveChild(child))
            delete child;
    }
}

void CLightWidget::UpdateZOrder() {
    if (!m_parent)
        return;
    m_parent->RaiseChild(*this);
    Invalidate();
}

void CLightWidget::RaiseChild(ILightWidget& child) {
    m_children.splice(m_children.end(), m_children, FindChild(&child));
}

void CLightWidget::VisitChildren(ILightChildVisitor& visit) const {
    VisitChildrenFrom(m_children.begin(), visit);
}

void CLightWidget::VisitChildrenAbove(const ILightWidget& child, ILightChildVisitor& visit) const {
    const auto found = m_childEntries.find(&child);
    if (found != m_childEntries.end())
        VisitChildrenFrom(std::next(found->second), visit);
}

void CLightWidget::VisitChildrenFrom(std::list<Child>::const_iterator entry, ILightChildVisitor& visit) const {
    for (; entry != m_children.end() && visit.Visit(*entry->GetConst()); ++entry) {
    }
}

std::list<CLightWidget::Child>::iterator CLightWidget::FindChild(const ILightWidget* child) {
    const auto found = m_childEntries.find(child);
    return found == m_childEntries.end() ? m_children.end() : found->second;
}

Containers::I2WaysIterator<ILightWidget>* CLightWidget::CreateChildIterator() const {
    return new Containers::TStd2WaysIterator<ILightWidget, const std::list<Child>, Containers::TStdPointeeAccess>(
        m_children);
}

} // namespace Quarx::GUI
