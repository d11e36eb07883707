/*
 * Adapts a custom widget to the toolkit with one object each for drawing, mouse and keyboard,
 * which all refer to the same widget. They ask it for the matching part on every call and keep no
 * pointer to that part. Without the part, drawing does nothing and events go on to the light
 * widget's own targets. The wrapper owns the adapters and the widget, and connects its graphics
 * only while they exist.
 */
#include "SkinEngine/ui/custom/CustomWidgetWrapper.h"

#include "graphics/2DGraphicsBase.h"
#include "graphics/surfaces/DrawSurface.h"

namespace Quarx::AppEngine {

using namespace GUI;

namespace {

class CCustomWidgetGraphics final : public Graphics::C2DGraphicsBase {
public:
    explicit CCustomWidgetGraphics(ICustomWidget& widget) : m_widget(widget) {}

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) override {
        if (ICustomWidgetGraphics* graphics = m_widget.GetGraphics())
            graphics->Draw(surface.GetNativeContext());
    }

    bool HitTest(const Core::C2DPoint& point) const override {
        const ICustomWidgetGraphics* graphics = m_widget.GetGraphics();
        return graphics && graphics->HitTest(point.x, point.y);
    }

    bool IsTransparent() const override {
        const ICustomWidgetGraphics* graphics = m_widget.GetGraphics();
        // A widget without graphics counts as transparent, and `HitTest` finds no point inside it.
        return !graphics || graphics->IsTransparent();
    }

    // The custom widget never sees a negative side, but the base gets the size as it came: for -1
    // by 40 the widget is told 0 and 40, the base -1 and 40.
    void SetSize(const Core::C2DSize& size) override {
        if (ICustomWidgetGraphics* graphics = m_widget.GetGraphics()) {
            graphics->SetWidth(std::max(size.width, 0));
            graphics->SetHeight(std::max(size.height, 0));
        }
        C2DGraphicsBase::SetSize(size);
    }

private:
    ICustomWidget& m_widget;
};

/// An operation that goes to the custom widget's handler first, and to the next target unless that takes it.
#define QUARX_OFFER_EVENT(Operation, Event)                                                                            \
    void Operation(const Event& event) override {                                                                      \
        if (auto* handler = GetHandler(); !handler || !handler->Operation(event))                                      \
            Next::Operation(event);                                                                                    \
    }

class CCustomWidgetMouseHandler final : public CMouseTarget {
public:
    CCustomWidgetMouseHandler(ICustomWidget& widget, IMouseTarget& next) : CMouseTarget(&next), m_widget(widget) {}

    // `GetHandler` and `Next` in the macro are looked up in the class that uses it, so each
    // adapter declares its own pair. The qualified `Next::` call is not virtual; a plain call
    // would come back to this override without end. If the handler answers false to `OnLeftClick`,
    // `CMouseTarget::OnLeftClick` runs.
    QUARX_OFFER_EVENT(OnLeftButtonDown, IMouseEvent)
    QUARX_OFFER_EVENT(OnLeftButtonUp, IMouseEvent)
    QUARX_OFFER_EVENT(OnLeftClick, IMouseEvent)
    QUARX_OFFER_EVENT(OnLeftDoubleClick, IMouseEvent)
    QUARX_OFFER_EVENT(OnRightButtonDown, IMouseEvent)
    QUARX_OFFER_EVENT(OnRightButtonUp, IMouseEvent)
    QUARX_OFFER_EVENT(OnRightClick, IMouseEvent)
    QUARX_OFFER_EVENT(OnRightDoubleClick, IMouseEvent)
    QUARX_OFFER_EVENT(OnMouseEnter, IMouseEvent)
    QUARX_OFFER_EVENT(OnMouseMove, IMouseEvent)
    QUARX_OFFER_EVENT(OnMouseOver, IMouseEvent)
    QUARX_OFFER_EVENT(OnMouseLeave, IEvent)
    QUARX_OFFER_EVENT(OnMouseDrag, IMouseEvent)
    QUARX_OFFER_EVENT(OnMouseWheel, IMouseWheelEvent)

private:
    using Next = CMouseTarget;

    ICustomWidgetMouseHandler* GetHandler() { return m_widget.GetMouseHandler(); }

    ICustomWidget& m_widget;
};

class CCustomWidgetKeyboardHandler final : public CKeyboardTarget {
public:
    CCustomWidgetKeyboardHandler(ICustomWidget& widget, IKeyboardTarget& next)
        : CKeyboardTarget(&next), m_widget(widget) {}

    QUARX_OFFER_EVENT(OnKeyDown, IKeyEvent)
    QUARX_OFFER_EVENT(OnKeyUp, IKeyEvent)
    QUARX_OFFER_EVENT(OnFocusGained, IEvent)
    QUARX_OFFER_EVENT(OnFocusLost, IEvent)

    bool AcceptsKey(const IKeyEvent& event) override {
        // Written out because the macro's operations return nothing. One yes is enough, and the
        // next target is asked only when the handler is missing or declines.
        return (GetHandler() && GetHandler()->AcceptsKey(event)) || Next::AcceptsKey(event);
    }

private:
    using Next = CKeyboardTarget;

    ICustomWidgetKeyboardHandler* GetHandler() { return m_widget.GetKeyboardHandler(); }

    ICustomWidget& m_widget;
};

#undef QUARX_OFFER_EVENT

} // namespace

// Members are set up in the order of their declaration, so the adapters bind to `*implementation`
// before the last line empties the pointer. The move leaves the widget at its address, which keeps
// their references valid. The `CLightWidget::` calls fetch the base's targets; unqualified ones
// would dereference `m_mouse` and `m_keyboard` before they are set.
CCustomWidgetWrapper::CCustomWidgetWrapper(std::unique_ptr<ICustomWidget> implementation)
    : m_graphics(std::make_unique<CCustomWidgetGraphics>(*implementation)),
      m_mouse(std::make_unique<CCustomWidgetMouseHandler>(*implementation, CLightWidget::GetUserMouseTarget())),
      m_keyboard(
          std::make_unique<CCustomWidgetKeyboardHandler>(*implementation, CLightWidget::GetUserKeyboardTarget())),
      m_implementation(std::move(implementation)) {
    ConnectGraphics();
}

CCustomWidgetWrapper::~CCustomWidgetWrapper() {
    // Has to happen in this body: the members go right after it, and the base's destructor runs
    // when `m_graphics` is already gone.
    DisconnectGraphics();
}

} // namespace Quarx::AppEngine
