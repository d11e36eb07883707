/*
 * Gives a widget its own native view and draws its graphics there. CreateNativeView links view and
 * widget through variables of the view, by which the view's messages find the widget until
 * UnlinkFromView clears them. A paint comes in through OnDraw or DrawIntoScreenBitmap; both can
 * lead to DrawIntoOffscreenBitmap, but only the first copies the result to the view's context. The
 * offscreen bitmaps are made when first needed and dropped when the widget's size or opaqueness no
 * longer matches. Handlers called on the way may destroy the view or the widget, which decides the
 * order of many steps.
 */
#include "gui/Widget.h"

#include "graphics/2DGraphics.h"
#include "graphics/GraphicsBounds.h"
#include "graphics/Simple2DRegion.h"
#include "graphics/bitmaps/Bitmap.h"
#include "graphics/resources/Cursor.h"
#include "graphics/surfaces/DrawSurface.h"
#include "gui/ObjectRegistry.h"
#include "gui/WindowInterfaces.h"
#include "gui/light/LightWidgetInterface.h"
#include "gui/macos/EventRecords.h"
#include "gui/macos/ObjCRuntime.h"
#include "gui/macos/ViewFunctions.h"
#include "platform/graphics/DrawContext.h"
#include "platform/ui/Window.h"

namespace Quarx::GUI {
namespace {

using namespace ObjCRuntime;
using namespace Private;
using Core::C2DRectangle;
using ViewRef = Platform::TRef<Platform::CView>;
namespace Messages = Platform::Messages;

// Holds a CWidget pointer, while the base variable is read as a CWidgetBase pointer; each must be
// read back as the type it was stored as.
constexpr char kWidgetVariable[] = "m_GUIWidgetMember";
constexpr int kOffscreenBitsPerPixel = 24;
/// Bitmaps over the screen's memory that an opaque widget's paints take in turn (see the window's screen bitmaps).
constexpr size_t kScreenBitmaps = Platform::CWindow::kScreenBitmapsInTurn;

/// Null for a view of this class whose widget is gone.
CWidget* GetOwnWidget(NativeObjectHandle view) {
    return view->GetVariable(kWidgetBaseVariable) ? GetVariable<CWidget>(view, kWidgetVariable) : nullptr;
}

} // namespace

CWidget::CWidget() : m_nativeEventsHandler(*this), m_nativeMouseTarget(*this), m_nativeKeyboardTarget(*this) {
    const std::unique_ptr<ICursor> arrow(CCursor::CreateSystemCursor(kCursorNormal));
    SetCursor(arrow.get());
}

CWidget::~CWidget() {
    // The subclass parts are gone by now, so no override of theirs can run. Clearing the variable
    // keeps a view that outlives the widget from reaching it.
    CWidget::UnlinkFromView();
}

bool CWidget::DoCreateForLightWidget(ILightWidget& parent) {
    return CreateOverLightWidget(*this, parent);
}

bool CWidget::DoCreateForWindow(IWindow& parent) {
    IWidget* content = parent.GetContentWidget();
    // The content may be this very widget, whose old view must hold the new one until the window takes it.
    const ViewRef keepContent(content ? content->GetNativeView() : nullptr);
    const bool created = content && DoCreateForWidget(*content);
    parent.SetContentWidget(*this, false);
    return created;
}

bool CWidget::CreateNativeView(NativeViewHandle parent) {
    return CreateNativeView(parent, Platform::CView::StaticClass(), "CWidget");
}

bool CWidget::CreateNativeView(NativeViewHandle parent, NativeClassHandle baseClass, const char* className) {
    // Holds the parent while Destroy removes the old view, since that may end what else kept it
    // alive.
    const ViewRef keepParent(parent);
    Destroy();
    // A view that is still here did not go, or was made by a handler during Destroy; either way it
    // is not overwritten by a second one.
    if (m_view)
        return false;
    const C2DRectangle place(GetParentViewPosition(), GetSize());
    // This reference lasts to the end of the function, so the view object survives even if
    // OnCreate destroys the native part.
    const ViewRef view = MakeView(parent, GetOrCreateViewClass(baseClass, className), place);
    m_view = view.Get();
    SetOpacity(GetOpacity());
    BindToCurrentThread();
    // Observed from the start, so that children made in OnCreate keep their places when it also sets the size.
    RememberFrame();
    AttachNativeObservers();

    if (!NotifyCreate(COSXOpenEvent(place)))
        Destroy();
    HandleFrameChange();
    m_sizeChangedEvent.Notify();
    // Asked last, because OnCreate and the size listeners may have removed the view.
    return HasNativeObject();
}

ViewRef CWidget::MakeView(NativeViewHandle parent, NativeClassHandle viewClass, const C2DRectangle& place) {
    ViewRef view = parent ? Platform::Make<Platform::CView>(viewClass) : nullptr;
    if (!view)
        return {};
    view->SetFrame(OSXGUIUtils::ToCocoaRect(parent, place));
    // The links and the state are set before the view joins its parent, so that messages sent
    // while it is added already find the widget.
    AttachWidgetToView(view.Get(), this);
    view->SetVariable(kWidgetVariable, this);
    OSXGUIUtils::SetViewVisible(view.Get(), IsVisible());
    OSXGUIUtils::SetViewEnabled(view.Get(), IsEnabled());
    parent->AddSubview(*view);
    return view;
}

NativeClassHandle CWidget::SetUpNativeViewClass(NativeClassHandle baseClass, const char* uniqueName) {
    const NativeClassHandle viewClass = CWidgetBase::SetUpNativeViewClass(baseClass, uniqueName);
    if (!viewClass)
        return nullptr;
    // The handlers capture nothing, since one class serves the views of many widgets; they find
    // the widget from the view they are given.
    AddObjCMethodWithRect(viewClass, Messages::kDrawRect,
                          [](NativeObjectHandle view, NativeSelector selector, Platform::UIRect rect) {
                              if (CWidget* widget = GetOwnWidget(view))
                                  widget->OnDraw(COSXNativeDrawEvent(view, selector, rect));
                          });
    AddObjCMethodReturningBool(viewClass, Messages::kIsOpaque, IsViewOpaque);
    AddObjCMethodReturningBool(viewClass, Messages::kIsDrawnInOneCopy, IsViewDrawnInOneCopy);
    Messages::kDrawIntoScreenBitmap.AddTo(viewClass, [](NativeObjectHandle view, NativeSelector) {
        CWidget* widget = GetOwnWidget(view);
        return widget ? widget->DrawIntoScreenBitmap() : nullptr;
    });
    AddObjCMethodObjectToBool(
        viewClass, Messages::kAcceptsFirstMouse,
        [](NativeObjectHandle view, NativeSelector, NativeObjectHandle) { return GetWidgetOfView(view) != nullptr; });
    viewClass->AddVariable(kWidgetBaseVariable);
    viewClass->AddVariable(kWidgetVariable);
    return viewClass;
}

bool CWidget::IsViewOpaque(NativeObjectHandle view, NativeSelector) {
    const CWidget* widget = GetOwnWidget(view);
    return widget ? !widget->IsTransparent() : Messages::kIsOpaque.SendSuper(IsViewOpaque, view);
}

bool CWidget::IsViewDrawnInOneCopy(NativeObjectHandle view, NativeSelector) {
    const CWidget* widget = GetOwnWidget(view);
    return widget && widget->m_bufferMode == kOffscreenBitmap && widget->m_screenBitmap && widget->GetGraphics() &&
           !widget->IsTransparent();
}

void CWidget::UnlinkFromView() {
    CWidgetBase::UnlinkFromView();
    if (m_view)
        m_view->SetVariable(kWidgetVariable, nullptr);
    // The release of a held button will not arrive through a view that is gone, so the pressed
    // state must not carry over to the next view.
    m_leftButtonDown = false;
    m_rightButtonDown = false;
}

void CWidget::OnNativeDestroy(const INativeEvent& event) {
    const auto lifetime = WatchLifetime();
    GetEventsHandler().OnClose(CEvent(event));
    // The watcher is a local and can be asked even after OnClose has deleted the widget; the base
    // call would then touch freed members.
    if (!lifetime.expired())
        CWidgetBase::OnNativeDestroy(event);
}

void CWidget::OnNativeFrameChanged() {
    const auto lifetime = WatchLifetime();
    GetEventsHandler().OnSize(COSXSizeEvent(GetSize()));
    if (!lifetime.expired())
        GetEventsHandler().OnMove(COSXPositionEvent(GetPosition()));
}

void CWidget::SetSize(const Core::C2DSize& size) {
    Graphics::I2DGraphics* graphics = m_view ? nullptr : GetGraphics();
    CWidgetBase::SetSize(size);
    if (graphics)
        graphics->SetSize(size);
}

bool CWidget::IsTransparent() const {
    if (GetOpacity() < 1)
        return true;
    const Graphics::I2DGraphics* graphics = GetGraphics();
    // Without graphics the base class's own method is asked, not the view's: the view would answer
    // through IsViewOpaque, which calls this method again without end.
    return graphics ? graphics->IsTransparent() : !Messages::kIsOpaque.SendThrough(GetNativeBaseClass(), m_view);
}

bool CWidget::HitTestPoint(const Core::C2DPoint& point) const {
    if (!IsMouseSensitive())
        return false;
    const Graphics::I2DGraphics* graphics = GetGraphics();
    return !IsTransparent() || !graphics || graphics->HitTest(point);
}

void CWidget::SetBufferMode(int mode) {
    m_bufferMode = mode;
    if (mode != kOffscreenBitmap)
        ResetOffscreenBitmaps();
}

void CWidget::ResetOffscreenBitmaps() {
    // The bitmap draws through the context in m_screenBitmap without owning it, so it goes first.
    // SScreenBitmap declares its bitmap last for the same order.
    m_offscreenBitmap.reset();
    m_screenBitmap.reset();
    m_otherScreenBitmaps.clear();
}

Graphics::IBitmap* CWidget::GetOffscreenBitmap() {
    const Core::C2DSize size = GetSize();
    const bool opaque = !IsTransparent();
    // The clip of a paint keeps what lies outside its dirty parts on the screen, so a new bitmap may start empty.
    if (m_offscreenBitmap && (m_offscreenBitmap->GetSize() != size || m_offscreenOpaque != opaque))
        ResetOffscreenBitmaps();
    if (!m_offscreenBitmap && size.width > 0 && size.height > 0) {
        m_offscreenOpaque = opaque;
        if (opaque)
            m_offscreenBitmap = MakeScreenBitmap(size, m_screenBitmap);
        // Reached by a transparent widget, and by an opaque one without a window or whose window
        // has no such memory to give.
        if (!m_offscreenBitmap)
            m_offscreenBitmap = std::make_unique<Graphics::CDIBBitmap>(size, kOffscreenBitsPerPixel);
    }
    return m_offscreenBitmap.get();
}

std::unique_ptr<Graphics::IBitmap> CWidget::MakeScreenBitmap(const Core::C2DSize& size,
                                                             Platform::TCountedPtr<Platform::CDrawContext>& memory) {
    Platform::CWindow* window = m_view ? m_view->GetWindow() : nullptr;
    memory.reset(window ? window->CreateScreenBitmap(size.width, size.height) : nullptr);
    if (!memory)
        return nullptr;
    // Done once for the life of the memory, so that paints can use the widget's coordinates, with
    // y growing downwards.
    memory->FlipVertically(size.height);
    // The bitmap draws through the context and leaves its release and its memory to the widget.
    auto bitmap = std::make_unique<Graphics::CBitmapAdapter>(memory.get());
    bitmap->DisownNativeBitmap();
    return bitmap;
}

void CWidget::TakeTurnOfScreenBitmaps() {
    // Adds at most one bitmap a paint until the limit, which counts the current one. The caller
    // has made sure of an offscreen bitmap, whose size the new one takes, so all in the turn are
    // alike.
    if (m_otherScreenBitmaps.size() + 1 < kScreenBitmaps) {
        SScreenBitmap added;
        added.bitmap = MakeScreenBitmap(m_offscreenBitmap->GetSize(), added.memory);
        if (added.bitmap)
            m_otherScreenBitmaps.push_back(std::move(added));
    }
    if (m_otherScreenBitmaps.empty())
        return;
    // With A current and B, C waiting, this makes B current and leaves C, A waiting. Memory and
    // bitmap move together, since each bitmap draws into its own memory.
    SScreenBitmap next = std::move(m_otherScreenBitmaps.front());
    m_otherScreenBitmaps.erase(m_otherScreenBitmaps.begin());
    m_otherScreenBitmaps.push_back({std::move(m_screenBitmap), std::move(m_offscreenBitmap)});
    m_screenBitmap = std::move(next.memory);
    m_offscreenBitmap = std::move(next.bitmap);
}

void CWidget::OnDraw(const INativeEvent& event) {
    Graphics::I2DGraphics* graphics = GetGraphics();
    if (!graphics)
        return CallDefaultProc(event);
    Platform::CDrawContext* context = m_view ? m_view->GetDrawContext() : nullptr;
    if (!context)
        return;

    context->SaveState();
    // Where the view counts y from its bottom edge, this puts the widget's y of 0 at the top.
    if (!m_view->IsFlipped())
        context->FlipVertically(m_view->GetBounds().size.height);
    const std::unique_ptr<Graphics::IAdaptedDrawSurface> surface(Graphics::CreateSurfaceForContext(context));
    DrawGraphics(*graphics, *surface);
    // The context belongs to the view, while the surface lives to the end of the function; it lets
    // go before the state is restored.
    surface->DetachContext();
    context->RestoreState();
}

void CWidget::AddRectsBeingDrawn(Graphics::CSimple2DRegion& region, std::vector<C2DRectangle>& dirtyAreas) const {
    for (const Platform::UIRect& rect : m_view->GetRectsBeingDrawn())
        region.AddRectangle(dirtyAreas.emplace_back(OSXGUIUtils::FromCocoaRect(m_view, rect)));
}

bool CWidget::IsDrawnThroughOffscreenBitmap() const {
    // A widget larger than a buffer may be draws straight to the screen.
    const Core::C2DSize size = GetSize();
    // Widened before the multiplication: 50000 by 50000 is 2500000000, more than a 32-bit int
    // holds.
    return m_bufferMode == kOffscreenBitmap && std::int64_t{size.width} * size.height <= Graphics::kMaxBufferedPixels;
}

Graphics::IBitmap* CWidget::DrawIntoOffscreenBitmap(Graphics::I2DGraphics& graphics,
                                                    const Graphics::ISimple2DRegion& region) {
    if (!GetOffscreenBitmap())
        return nullptr;
    if (m_screenBitmap) {
        TakeTurnOfScreenBitmaps();
        // The display may still be copying from this memory after an earlier paint, and writing
        // now would change the pixels under that copy.
        m_screenBitmap->FinishReads();
    }
    // Fetched only now, since the turn may have put another bitmap in place of the one that
    // GetOffscreenBitmap answered.
    Graphics::IBitmap* bitmap = m_offscreenBitmap.get();
    // What an earlier paint left would show through the new drawing; an opaque widget covers it
    // instead.
    if (IsTransparent())
        bitmap->Clear();
    if (const std::unique_ptr<Graphics::IDrawSurface> offscreen{bitmap->CreateDrawSurface()})
        graphics.Draw(*offscreen, &region);
    return bitmap;
}

Platform::CDrawContext* CWidget::DrawIntoScreenBitmap() {
    Graphics::I2DGraphics* graphics = GetGraphics();
    if (!graphics || !m_view || !IsDrawnThroughOffscreenBitmap() || IsTransparent())
        return nullptr;
    std::vector<C2DRectangle> dirtyAreas;
    Graphics::CSimple2DRegion region{C2DRectangle()};
    AddRectsBeingDrawn(region, dirtyAreas);
    if (!DrawIntoOffscreenBitmap(*graphics, region))
        return nullptr;
    // Where the widget has turned transparent meanwhile, its bitmap is no longer the screen's.
    return IsTransparent() ? nullptr : m_screenBitmap.get();
}

void CWidget::DrawGraphics(Graphics::I2DGraphics& graphics, Graphics::IDrawSurface& surface) {
    std::vector<C2DRectangle> dirtyAreas;
    Graphics::CSimple2DRegion region{C2DRectangle()};
    AddRectsBeingDrawn(region, dirtyAreas);
    if (!IsDrawnThroughOffscreenBitmap())
        return graphics.Draw(surface, &region);

    Graphics::IBitmap* bitmap = DrawIntoOffscreenBitmap(graphics, region);
    if (!bitmap)
        return;
    // Asked again after the drawing, which may have changed the answer. A bitmap cleared for this
    // paint holds no drawing between the dirty areas, so they are copied one by one.
    if (IsTransparent()) {
        for (const C2DRectangle& area : dirtyAreas)
            surface.DrawBitmap(*bitmap, area.origin, area.origin, area.size);
        return;
    }
    // The union below starts from the first area, so there must be one.
    if (dirtyAreas.empty())
        return;
    // A bitmap of the window's own is copied by the display, one request an area: the rectangle around areas apart
    // would go out as a copy of the whole bitmap, clipped only by the display.
    if (m_screenBitmap) {
        for (const C2DRectangle& area : dirtyAreas)
            surface.DrawBitmap(*bitmap, area.origin, area.origin, area.size);
        return;
    }
    // Outside the dirty areas the opaque bitmap holds what is on the screen already, so one copy of the rectangle
    // around them does for all, and costs less than a copy of each.
    C2DRectangle bounds = dirtyAreas.front();
    // Two areas of 10 by 10 at x 0 and x 90 become one copy of 100 by 10.
    for (const C2DRectangle& area : dirtyAreas)
        bounds.Union(area);
    surface.DrawBitmap(*bitmap, bounds.origin, bounds.origin, bounds.size);
}

} // namespace Quarx::GUI
