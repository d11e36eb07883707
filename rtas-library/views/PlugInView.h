#pragma once

#include "platform/port/GrafPort.h"
#include "rtas-library/ProcessView.h"
#include "rtas-library/ResourceFile.h"

using Quarx::Platform::Port::MakePoint;
using Quarx::Platform::Port::MakeRect;
using Quarx::Platform::Port::PixPatRef;
using Quarx::Platform::Port::RGBColor;

struct SDialogItem;

/// [main] A node of an editor's tree of views, which draws into the host's port. A view owns its sub-views; their order
/// is that of drawing and of hit tests. All coordinates are the port's local ones.
class CPlugInView : public IProcessView {
public:
    /// The message of a click that the program itself posts; it is not tracked.
    static constexpr uint32_t kSyntheticClick = 0x12345678;
    static constexpr RGBColor kHiliteColor = {0x0000, 0x6666, 0xFFFF};

    /// The sub-views, for a range-based loop.
    struct SSubviews {
        CPlugInView* view;

        SSubviews begin() const { return *this; }
        SSubviews end() const { return {nullptr}; }
        CPlugInView& operator*() const { return *view; }
        void operator++() { view = view->GetNextSibling(); }
        bool operator==(const SSubviews&) const = default;
    };

    /// Keeps a view focused; see `Focus`.
    class CFocusScope {
    public:
        explicit CFocusScope(CPlugInView& view, const Rect* rect = nullptr) : m_view(view) { view.Focus(rect); }
        ~CFocusScope() { m_view.Unfocus(); }
        CFocusScope(const CFocusScope&) = delete;
        CFocusScope& operator=(const CFocusScope&) = delete;

    private:
        CPlugInView& m_view;
    };

    CPlugInView() = default;
    ~CPlugInView() override;
    CPlugInView(const CPlugInView&) = delete;
    CPlugInView& operator=(const CPlugInView&) = delete;

    // The tree

    /// Builds the content, once the view has its frame and its parent.
    void FinishCreate() override { Build(); }

    /// Tells the view the dialog item that it was made from.
    virtual void SetItemRecord(const SDialogItem&) {}

    /// With `nest`, the view goes into the first sub-view, at any depth, whose frame holds its own. Answers the view.
    virtual CPlugInView* AddSubview(std::unique_ptr<CPlugInView> view, bool nest = false);
    virtual void AppendSibling(std::unique_ptr<CPlugInView> view);
    virtual void SetParent(CPlugInView* parent) { m_parent = parent; }

    /// Null when the view is no direct sub-view.
    std::unique_ptr<CPlugInView> RemoveSubview(CPlugInView* view);
    void DeleteSubviews();

    /// Make and break the references between the views of a finished tree.
    virtual void Connect();
    virtual void Disconnect();

    CPlugInView* GetParent() const { return m_parent; }
    CPlugInView& GetRoot();
    CPlugInView* GetFirstSubview() const { return m_firstSubview.get(); }
    CPlugInView* GetNextSibling() const { return m_nextSibling.get(); }
    SSubviews Subviews() const { return {m_firstSubview.get()}; }
    FourCharCode GetID() const { return m_id; }
    void SetID(FourCharCode id) { m_id = id; }

    /// Searches below this view; at each level the direct sub-views come before their own.
    CPlugInView* FindSubview(FourCharCode id) const;

    /// The innermost view at the point; null outside the frame.
    virtual CPlugInView* FindSubviewAt(Point point);

    // Geometry

    Rect GetFrame() const override { return m_frame; }
    void SetFrame(const Rect& frame) { m_frame = frame; }
    void SetLimits(const Rect& limits) { m_limits = limits; }

    /// What the limits and the views above leave of the frame.
    Rect GetVisibleRect() const;

    /// Moves the view and its sub-views without drawing.
    virtual void MoveBy(int dh, int dv);

    /// Move the view and leave the redrawing to the window.
    void MoveTo(int h, int v) override { Offset(h - m_frame.left, v - m_frame.top); }
    void Offset(int dh, int dv);

    /// Moves the view and at once redraws it and what it uncovered.
    void MoveAndRedraw(int dh, int dv);

    /// A hidden view lies far to the right.
    virtual void Show();
    virtual void Hide();
    bool IsHidden() const;

    // Drawing

    /// Attaches the tree; null detaches it and ends any editing.
    void SetPort(CGrafPort* port) override;
    CGrafPort* GetPort() const { return m_port; }

    /// Makes the view's port current, clipped to the visible part within the rectangle. Calls nest four deep.
    /// Throws `CDAEError` beyond that, and without a port.
    void Focus(const Rect* rect = nullptr);
    void Unfocus();

    void Draw(const Rect* rect) override;
    virtual void DrawContents(const Rect& rect);
    void Invalidate();

    /// Names the part of the screen, in the current port's coordinates, that a pop-up covers. Views of other ports put
    /// off what they would draw there until the occluder's port is null again.
    static void SetOccluder(CGrafPort* port, const Rect* rect);

    /// Throws `CDAEError` when 128 other views are waiting.
    static void AddDeferredDraw(CPlugInView& view, const Rect& rect);

    /// The index of the view's entry, or -1.
    static int FindDeferredDraw(const CPlugInView& view);

    virtual RGBColor GetForeColor() const { return m_hilited ? kHiliteColor : m_foreColor; }
    virtual RGBColor GetBackColor() const { return m_parent ? m_parent->GetBackColor() : m_backColor; }
    virtual void SetForeColor(RGBColor color) { m_foreColor = color; }
    virtual void SetBackColor(RGBColor color) { m_backColor = color; }
    virtual PixPatRef GetBackPattern() const { return m_parent ? m_parent->GetBackPattern() : nullptr; }

    /// Bracket an erase, while focused; they do not nest.
    virtual void ApplyBackPattern();
    virtual void RestoreBackPattern();

    /// From the current resource file; null when it has no such pattern.
    virtual PixPatRef LoadPixPat(int16_t id);
    static ResourceFileRef UseResources() { return UseResourceFile(); }
    static void RestoreResources(ResourceFileRef previous) { RestoreResourceFile(previous); }

    // State

    void Activate() override;
    void Deactivate() override;
    bool IsActive() const { return m_active; }

    /// Of this view alone.
    void SetActiveFlag(bool active) { m_active = active; }

    /// Only an enabled view takes clicks.
    virtual void SetEnabled(bool enabled) { m_enabled = enabled; }
    virtual bool IsEnabled() const { return m_enabled; }

    /// A hilited view is drawn as pressed.
    virtual void SetHilite(bool hilited);
    bool IsHilited() const { return m_hilited; }

    /// A click drags a movable view inside its parent.
    void SetMovable(bool movable) { m_movable = movable; }

    // Keys and the mouse

    /// For the root, which keeps the view that has the keyboard focus.
    void KeyDown(const EventRecord& event, bool* handled) override;
    Result MouseDown(const EventRecord& event) override;
    CPlugInView* GetFocusView() const { return m_focusView; }

    virtual bool AcceptsFocus() const { return false; }
    virtual void BeginEditing() {}
    virtual void EndEditing(bool /*accept*/) {}
    virtual void HandleKey(char /*character*/, bool* handled) { *handled = false; }

    /// These return when the mouse button is up.
    virtual void Click(const EventRecord& event);
    virtual void TrackClick(const EventRecord& event, bool synthetic);
    virtual void DragSubview(const EventRecord& event, CPlugInView& view);
    void DragInParent(const EventRecord& event);
    virtual void SubviewMoved(CPlugInView&) {}

    /// The event may be null.
    virtual void Idle(const EventRecord* event);

    // The process's controls

    virtual void GetControlIndex(int32_t* index) const { *index = 0; }
    virtual bool IsProcessControl() const { return false; }

    /// Whether, and how, the host highlights the control that the view belongs to.
    virtual bool IsHighlighted() const { return m_parent && m_parent->IsHighlighted(); }
    virtual void GetHighlightInfo(int16_t* color, int16_t* value, std::string* text) const;

    IControlView* FindControlView(FourCharCode id) override;
    FourCharCode GetControlViewID(int32_t index) const override;
    int32_t GetControlIndexAt(Point point) override;

protected:
    /// A root connects its tree.
    virtual void Build();

    /// Only a root erases.
    virtual void EraseBackground(const Rect& rect);
    virtual void DrawSelf(const Rect& rect) { EraseBackground(rect); }

    /// For each turn of a loop that tracks the mouse.
    static void YieldToHost();
    bool StillDown() const { return m_port && m_port->StillDown(); }

private:
    struct SSavedPort {
        CGrafPort* current;
        CGrafPort* port;
        Point origin;
        Quarx::Platform::Port::CRegion clip;
    };

    static void ForgetDeferredDraw(const CPlugInView& view);

    bool IsWithin(const CPlugInView& ancestor) const;
    CPlugInView* FindEnabledViewAt(Point point);
    CPlugInView* FindFocusableSibling(bool backward) const;
    void DropFocus(bool accept);

    RGBColor m_foreColor = {0x0000, 0x0000, 0x2222};
    RGBColor m_backColor = {0x8888, 0x8888, 0x8888};
    CGrafPort* m_port = nullptr;
    CPlugInView* m_parent = nullptr;
    CPlugInView* m_focusView = nullptr;
    bool m_active = false;
    Point m_portOrigin;
    Rect m_frame;
    Rect m_limits = {-32000, -32000, 32000, 32000};
    bool m_enabled = false;
    bool m_hilited = false;
    bool m_movable = false;
    bool m_beingDragged = false;
    FourCharCode m_id = kNoViewID;
    std::unique_ptr<CPlugInView> m_firstSubview;
    std::unique_ptr<CPlugInView> m_nextSibling;
    std::vector<SSavedPort> m_focusStack;
};
