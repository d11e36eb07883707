#pragma once

#include "gui/WidgetBase.h"
#include "platform/graphics/Counted.h"

#include <vector>

namespace Quarx::Graphics {
class I2DGraphics;
class IBitmap;
class IDrawSurface;
class CSimple2DRegion;
class ISimple2DRegion;
} // namespace Quarx::Graphics

namespace Quarx::Platform {
class CDrawContext;
} // namespace Quarx::Platform

namespace Quarx::GUI {

/// [main] A widget that makes its own view. A subclass says how in `DoCreateForWidget`, and takes over drawing,
/// life-cycle notifications, the mouse or the keyboard by overriding the four getters.
class CWidget : public CWidgetBase, public virtual ICreatableWidget {
public:
    ~CWidget() override;

    bool CreateForLightWidget(ILightWidget& parent) override { return DoCreateForLightWidget(parent); }
    bool CreateForWidget(IWidget& parent) override { return DoCreateForWidget(parent); }
    /// Makes this the window's content, not owned by it.
    bool CreateForWindow(IWindow& parent) override { return DoCreateForWindow(parent); }

    /// Without a view, the graphics get the size too; with one, that is up to the events handler's `OnSize`.
    void SetSize(const Core::C2DSize& size) override;
    bool IsTransparent() const override;
    void SetBufferMode(int mode) override;
    /// Of the widget's size; null when that is empty. It stays the widget's.
    Graphics::IBitmap* GetOffscreenBitmap();

    /// Whether the widget takes the mouse at a point in its own coordinates; elsewhere it passes to what lies behind.
    virtual bool HitTestPoint(const Core::C2DPoint& point) const;

    /// Null leaves the drawing to the native view.
    virtual Graphics::I2DGraphics* GetGraphics() const { return nullptr; }
    virtual IWidgetEventsTarget& GetEventsHandler() { return m_nativeEventsHandler; }
    virtual IMouseTarget& GetMouseTarget() { return m_nativeMouseTarget; }
    virtual IKeyboardTarget& GetKeyboardTarget() { return m_nativeKeyboardTarget; }

protected:
    CWidget();

    virtual bool DoCreateForWidget(IWidget& parent) = 0;
    virtual bool DoCreateForLightWidget(ILightWidget& parent);
    virtual bool DoCreateForWindow(IWindow& parent);

    /// Makes the view, in place of an earlier one, with the stored geometry and state. Answers whether there is one
    /// afterwards: not without a parent, nor when the events handler refuses it.
    bool CreateNativeView(NativeViewHandle parent, NativeClassHandle baseClass, const char* className);
    /// A plain view.
    bool CreateNativeView(NativeViewHandle parent);

    virtual bool NotifyCreate(const IWindowCreateEvent& event) { return GetEventsHandler().OnCreate(event); }
    /// The event is that of "drawRect:".
    virtual void OnDraw(const INativeEvent& event);
    virtual void ForwardNativeEvent(const IEvent& event) { GetEventsHandler().OnNativeEvent(event); }

    NativeClassHandle SetUpNativeViewClass(NativeClassHandle baseClass, const char* uniqueName) override;
    void UnlinkFromView() override;
    void OnNativeDestroy(const INativeEvent& event) override;
    void HandleNativeEvent(const Private::COSXNativeNSEvent& event) override;
    void OnTrackingEvent(const Private::COSXNativeNSEvent& event) override;
    void OnMouseOverEnded(const Private::COSXNativeNSEvent& event) override;
    void OnNativeFrameChanged() override;
    void OnHitTest(const Private::COSXNativeHitTestEvent& event) override;
    void OnAcceptsFirstResponder(const Private::COSXNativeBoolReturnEvent& event) override;
    void OnBecomeFirstResponder(const Private::COSXNativeBoolReturnEvent& event) override;
    void OnResignFirstResponder(const Private::COSXNativeBoolReturnEvent& event) override;
    void OnSetEnabled(const IEnableEvent& event) override { GetEventsHandler().OnEnable(event); }

private:
    using MouseCall = void (IMouseTarget::*)(const IMouseEvent&);

    static bool IsViewOpaque(NativeObjectHandle view, NativeSelector selector);
    /// Whether its drawing is one copy of the offscreen bitmap over memory that the screen takes, for an opaque widget
    /// whose bitmap has been made.
    static bool IsViewDrawnInOneCopy(NativeObjectHandle view, NativeSelector selector);
    Platform::TRef<Platform::CView> MakeView(NativeViewHandle parent, NativeClassHandle viewClass,
                                             const Core::C2DRectangle& place);
    void DrawGraphics(Graphics::I2DGraphics& graphics, Graphics::IDrawSurface& surface);
    /// Adds the view's rects being drawn, in the widget's coordinates, to the region and to `dirtyAreas`.
    void AddRectsBeingDrawn(Graphics::CSimple2DRegion& region, std::vector<Core::C2DRectangle>& dirtyAreas) const;
    bool IsDrawnThroughOffscreenBitmap() const;
    /// Draws the region into the offscreen bitmap, the next over the screen's memory in turn where there are such;
    /// null where the widget has none.
    Graphics::IBitmap* DrawIntoOffscreenBitmap(Graphics::I2DGraphics& graphics,
                                               const Graphics::ISimple2DRegion& region);
    /// The view's "drawIntoScreenBitmap": the bitmap over the screen's memory that holds the rects being drawn, or
    /// null where an opaque widget has none.
    Platform::CDrawContext* DrawIntoScreenBitmap();
    /// Null where the window has no memory that its screen copies from; the memory goes to `memory`.
    std::unique_ptr<Graphics::IBitmap> MakeScreenBitmap(const Core::C2DSize& size,
                                                        Platform::TCountedPtr<Platform::CDrawContext>& memory);
    /// Makes the other bitmap over the screen's memory the offscreen one, where there can be two.
    void TakeTurnOfScreenBitmaps();
    void ResetOffscreenBitmaps();

    bool HasOnlyNativeTargets();
    /// Answers whether the widget still has the view that the event came to.
    bool SendMouseEvent(MouseCall call, const Private::COSXNativeNSEvent& event);
    void HandleRightButtonDown(const Private::COSXNativeNSEvent& event);
    void HandleButtonUp(const Private::COSXNativeNSEvent& event);
    void HandleKey(const Private::COSXNativeNSEvent& event);
    void HandleModifiers(const Private::COSXNativeNSEvent& event);
    void SendFocusChange(void (IKeyboardTarget::*call)(const IEvent&), const Private::COSXNativeBoolReturnEvent& event);

    CNativeWidgetEventsHandler m_nativeEventsHandler;
    CNativeMouseTarget m_nativeMouseTarget;
    CNativeKeyboardTarget m_nativeKeyboardTarget;
    /// The memory of the offscreen bitmap where the window's screen takes it, as it may for an opaque widget.
    Platform::TCountedPtr<Platform::CDrawContext> m_screenBitmap;
    std::unique_ptr<Graphics::IBitmap> m_offscreenBitmap;
    /// The other bitmaps over the screen's memory, which the paints take in turn with the offscreen one, the next
    /// first: a paint writes the one whose copy went to the display the longest ago, whose end the display has most
    /// likely told already, so that it seldom waits for it. What a bitmap holds outside a paint's dirty areas is never
    /// shown, since the clip keeps the screen's pixels there.
    struct SScreenBitmap {
        Platform::TCountedPtr<Platform::CDrawContext> memory;
        std::unique_ptr<Graphics::IBitmap> bitmap;
    };
    std::vector<SScreenBitmap> m_otherScreenBitmaps;
    /// Whether the widget was opaque when its offscreen bitmap was made.
    bool m_offscreenOpaque = false;
    int m_bufferMode = kSystemBuffered;
    uint32_t m_modifierFlags = 0;
    bool m_leftButtonDown = false;
    bool m_rightButtonDown = false;
};

} // namespace Quarx::GUI
