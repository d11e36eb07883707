#pragma once

#include "platform/ui/View.h"

struct _cairo;

namespace Quarx::Platform {

class CWindowPeer;

// Posted by a window.
inline constexpr char kWindowDidResizeNotification[] = "NSWindowDidResizeNotification";
inline constexpr char kWindowDidMoveNotification[] = "NSWindowDidMoveNotification";
inline constexpr char kWindowWillCloseNotification[] = "NSWindowWillCloseNotification";
/// After it appeared or disappeared.
inline constexpr char kWindowDidUpdateNotification[] = "NSWindowDidUpdateNotification";

/// [main] A top-level window with a tree of views. The title bar is the window manager's and lies outside the frame, so
/// the frame is also the content area. The user can move a window but not resize it.
class CWindow : public CResponder {
public:
    enum EStyle : uint32_t { kBorderless = 0, kTitled = 0x1, kClosable = 0x2, kUtility = 0x10 };
    enum ELevel : int { kNormalLevel = 0, kFloatingLevel = 3, kScreenSaverLevel = 1000 };
    enum class EStandardButton { Close = 0, Miniaturize = 1, Zoom = 2 };

    static CClass* StaticClass();

    /// A hidden window with an empty content view, of this class or a subclass. Null when there is no display.
    static TRef<CWindow> Create(const UIRect& frame, uint32_t style, CClass* ofClass = StaticClass());

    CWindow();

    uint32_t GetStyle() const { return m_style; }
    const std::string& GetTitle() const { return m_title; }
    void SetTitle(std::string_view title);
    double GetAlpha() const { return m_alpha; }
    void SetAlpha(double alpha);
    /// Above the normal level a window stays in front of ordinary ones.
    int GetLevel() const { return m_level; }
    void SetLevel(int level);
    bool HasStandardButton(EStandardButton button) const;
    void HideStandardButton(EStandardButton button);
    /// Keeps the window off the task bar.
    void SetExcludedFromWindowsMenu(bool excluded);

    /// In screen coordinates.
    const UIRect& GetFrame() const { return m_frame; }
    /// The content view takes the new size, and child windows keep their place relative to the top-left corner.
    /// A window is kept whole on its screen while it shows (`CApplication::KeepOnScreen`), also when it appears; a
    /// child that moves with its parent goes where the parent takes it.
    void SetFrame(const UIRect& frame);
    void SetFrameOrigin(UIPoint origin) { SetFrame({origin, m_frame.size}); }
    /// Keeps the top-left corner.
    void SetContentSize(UISize size);
    void Center();
    UIPoint ConvertToScreen(UIPoint point) const { return {point.x + m_frame.origin.x, point.y + m_frame.origin.y}; }
    UIPoint ConvertFromScreen(UIPoint point) const { return {point.x - m_frame.origin.x, point.y - m_frame.origin.y}; }

    /// Null after the content view was removed from its superview, which is the window's own root view.
    CView* GetContentView() const { return m_contentView; }
    /// The view replaces the present one and is fitted to the window.
    void SetContentView(CView& view);

    bool IsVisible() const { return m_visible; }
    /// Child windows disappear and return with their parent.
    void OrderFront();
    void OrderOut();
    bool IsKeyWindow() const;
    /// Does nothing unless the window answers "canBecomeKeyWindow" with true, as titled ones do.
    void MakeKeyWindow();
    void MakeKeyAndOrderFront();

    /// Posts the will-close notification and takes the window off the screen and from its parent.
    /// A window that is deallocated while open closes first.
    void Close();
    /// What the close button does: `Close`, if "windowShouldClose:" agrees.
    void PerformClose();
    /// When set, `Close` gives up one reference. Off at first.
    void SetReleasedWhenClosed(bool released) { m_releasedWhenClosed = released; }

    CWindow* GetParentWindow() const { return m_parent; }
    /// The child is retained, stays above this window and moves with it.
    void AddChildWindow(CWindow& child);
    void RemoveChildWindow(CWindow& child);

    /// The window itself when no view has the focus.
    CResponder* GetFirstResponder() const { return m_firstResponder; }
    /// Null stands for the window. The old responder resigns before the new one is told, and either may call this
    /// again meanwhile: the later call wins. Answers whether the responder is the first one afterwards.
    bool MakeFirstResponder(CResponder* responder);
    /// Moves the focus along the key-view loop, which runs through the views in reading order. False when it is empty.
    bool SelectNextKeyView(bool backwards);

    /// The view that gets "performClick:" for the Return key. It is forgotten when it leaves the window.
    CView* GetDefaultButton() const { return m_defaultButton; }
    void SetDefaultButton(CView* button);

    /// Delivers an input event to the view that it concerns.
    void SendEvent(CEvent& event);

    /// The content as a PNG file's bytes, with the child windows over it; empty on failure. It is painted anew, so what
    /// covers the window on the screen does not matter.
    std::string TakePicture();

    /// [main] A bitmap context of the size for an opaque picture that is drawn into this window again and again, over
    /// memory that the window's screen copies from without this process touching the pixels. Null where the window
    /// has no such memory, as before it is shown. The caller owns the reference.
    CDrawContext* CreateScreenBitmap(int width, int height);
    /// Screen bitmaps that a picture drawn again and again takes in turn. A paint that writes one again waits for the
    /// screen to have taken the copy last sent from it; the window asks for that early, once in so many paints.
    static constexpr std::size_t kScreenBitmapsInTurn = 3;

    /// How the window's paints went since it was made, for the tests and the measurements of the paint path.
    struct SPaintCounts {
        /// Paints of the dirty areas of a turn straight onto the screen, each area one copy of a view's screen bitmap.
        std::size_t straight = 0;
        /// Paints through the view tree, GTK's among them.
        std::size_t throughViews = 0;
    };
    SPaintCounts GetPaintCounts() const;

    /// For the layer's own use.
    CWindowPeer& GetPeer() const { return *m_peer; }

protected:
    ~CWindow() override;
    void WillDeallocate() override;

private:
    friend class CApplication;
    friend class CView;
    friend class CWindowPeer;

    /// Asks the screen for the frame as it stands.
    void Place(const UIRect& frame);
    /// Brings the rest in line with a frame that the screen has already, or has been asked for.
    void AdoptFrame(const UIRect& frame);
    void RaiseChildren();
    void PaintWithChildren(_cairo* cairo);
    void ForgetView(const CView& view);
    void Post(const char* notification);

    void SendMouseDown(ObjectMessage message, CEvent& event);
    void SendToPressedView(ObjectMessage message, CEvent& event);
    void SendKeyDown(CEvent& event);
    void TrackPointer(const CEvent& event);

    std::unique_ptr<CWindowPeer> m_peer;
    TRef<CView> m_rootView;
    CView* m_contentView = nullptr;
    CView* m_pressedView = nullptr;
    CView* m_defaultButton = nullptr;
    CResponder* m_firstResponder = this;
    unsigned m_responderChanges = 0;

    CWindow* m_parent = nullptr;
    std::vector<TRef<CWindow>> m_children;

    UIRect m_frame;
    std::string m_title;
    double m_alpha = 1;
    int m_level = kNormalLevel;
    uint32_t m_style = kBorderless;
    unsigned m_hiddenButtons = 0;
    bool m_visible = false;
    bool m_hiddenWithParent = false;
    bool m_closed = false;
    bool m_releasedWhenClosed = false;
};

/// A window for dialogs and tools. With the utility style it floats.
class CPanel : public CWindow {
public:
    static CClass* StaticClass();
};

} // namespace Quarx::Platform
