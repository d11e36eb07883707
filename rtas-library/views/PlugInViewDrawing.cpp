// The port, clipping and drawing of `CPlugInView`.

#include "rtas-library/DAEError.h"
#include "rtas-library/views/PlugInView.h"

#include <optional>

using Quarx::Platform::Port::CRegion;

namespace {

constexpr size_t kMaxFocusDepth = 4;
constexpr size_t kMaxDeferredDraws = 128;

struct SDeferredDraw {
    // A bare pointer, so `ForgetDeferredDraw` has to remove the entry before the view goes away.
    CPlugInView* view;
    Rect rect;
};

// Null while no pop-up covers anything. `occluderOnScreen` counts only while this is set, and it
// is in global coordinates so that each port can convert it to its own.
CGrafPort* occluderPort = nullptr;
Rect occluderOnScreen;
std::vector<SDeferredDraw> deferredDraws;
// One slot for all views. Empty means that there is nothing to put back.
std::optional<PixPatRef> savedBackPattern;

/// What a move from one frame to the other uncovers: a strip above or below, and one to the side.
std::array<Rect, 2> GetUncoveredStrips(const Rect& from, const Rect& to) {
    // For a frame (top, left, bottom, right) of 0, 0, 10, 10 that moves 3 right and 2 down, `kept`
    // is 2, 3, 10, 10; the strips are 0, 0, 2, 10 above and 2, 0, 10, 3 beside it. A move along
    // one axis leaves the other strip empty.
    const Rect kept = Intersection(from, to);
    if (kept.IsEmpty())
        return {from, Rect()};
    const Rect across = to.top > from.top ? Rect{from.top, from.left, kept.top, from.right}
                                          : Rect{kept.bottom, from.left, from.bottom, from.right};
    const Rect beside = to.left > from.left ? Rect{kept.top, from.left, kept.bottom, kept.left}
                                            : Rect{kept.top, kept.right, kept.bottom, from.right};
    return {across, beside};
}

} // namespace

void CPlugInView::SetPort(CGrafPort* port) {
    m_port = port;
    if (port) {
        m_portOrigin = port->GetBounds().TopLeft();
    } else if (m_focusView) {
        // The port is already gone here, so the focused view gives it up too before `DropFocus`
        // makes it end its editing.
        if (m_focusView != this)
            m_focusView->SetPort(nullptr);
        DropFocus(false);
    }
    for (CPlugInView& subview : Subviews())
        subview.SetPort(port);
}

void CPlugInView::Focus(const Rect* rect) {
    CGrafPort& port = *DAEThrowIfNull(m_port);
    // The depth counts per view, so focusing different views of one port does not add up.
    DAEThrowIfFalse(m_focusStack.size() < kMaxFocusDepth);

    // Whatever can fail comes before the port is touched.
    const Point origin = port.GetBounds().TopLeft();
    const Rect visible = rect ? Intersection(GetVisibleRect(), *rect) : GetVisibleRect();
    CRegion clip(visible);
    if (occluderPort && occluderPort != &port) {
        // The conversion answers in the port's present coordinates, but the clip is used after
        // `SetOrigin`. With a present origin of 0 and a view origin of 50, a covered edge at 10
        // becomes 60.
        const Rect covered =
            Shifted(port.GlobalToLocal(occluderOnScreen), m_portOrigin.h - origin.h, m_portOrigin.v - origin.v);
        if (Meet(covered, visible)) {
            clip.Subtract(covered);
            // The whole visible part is noted, not just what is covered; `SetOccluder` draws it
            // once the pop-up is gone.
            AddDeferredDraw(*this, visible);
        }
    }
    m_focusStack.push_back({CGrafPort::GetCurrent(), &port, origin, port.GetClip()});

    CGrafPort::SetCurrent(&port);
    port.SetPenMode(CGrafPort::kPatternCopy);
    port.SetTextMode(CGrafPort::kPatternCopy);
    port.SetOrigin(m_portOrigin);
    port.SetClip(std::move(clip));
}

void CPlugInView::Unfocus() {
    DAEThrowIfFalse(!m_focusStack.empty());
    SSavedPort& saved = m_focusStack.back();
    // The host may have taken the port away while the mouse was tracked.
    const bool isAttached = saved.port == m_port;
    if (isAttached) {
        // The saved clip is in the coordinates of the saved origin, so the two go back together.
        m_port->SetOrigin(saved.origin);
        m_port->SetClip(std::move(saved.clip));
    }
    // A port that was taken away must not become current again, so null takes its place.
    CGrafPort::SetCurrent(isAttached || saved.current != saved.port ? saved.current : nullptr);
    m_focusStack.pop_back();
}

void CPlugInView::Draw(const Rect* rect) {
    const Rect target = rect ? Intersection(GetVisibleRect(), *rect) : GetVisibleRect();
    if (!m_port || target.IsEmpty())
        return;
    const CFocusScope focus(*this, &target);
    DrawContents(target);
}

void CPlugInView::DrawContents(const Rect& rect) {
    DrawSelf(rect);
    for (CPlugInView& subview : Subviews()) {
        if (const Rect part = Intersection(subview.GetFrame(), rect); !part.IsEmpty())
            subview.DrawContents(part);
    }
}

void CPlugInView::EraseBackground(const Rect& rect) {
    if (m_parent || !m_port)
        return;
    const RGBColor saved = m_port->GetBackColor();
    m_port->SetBackColor(GetBackColor());
    ApplyBackPattern();
    m_port->EraseRect(Intersection(rect, m_frame));
    RestoreBackPattern();
    m_port->SetBackColor(saved);
}

void CPlugInView::Invalidate() {
    if (m_port)
        m_port->Invalidate(m_frame);
}

void CPlugInView::MoveAndRedraw(int dh, int dv) {
    if (!m_port)
        return MoveBy(dh, dv);
    if (dh == 0 && dv == 0)
        return;
    const CFocusScope focus(*this);
    const Rect before = GetFrame();
    MoveBy(dh, dv);
    const Rect after = GetFrame();
    // The view appears at its new place first. The root then redraws the strips, since siblings
    // and the background may lie there.
    Draw(&after);
    for (const Rect& strip : GetUncoveredStrips(before, after))
        GetRoot().Draw(&strip);
}

void CPlugInView::SetOccluder(CGrafPort* port, const Rect* rect) {
    occluderPort = port;
    if (rect) {
        const CGrafPort* current = CGrafPort::GetCurrent();
        occluderOnScreen = current ? current->LocalToGlobal(*rect) : *rect;
    }
    while (!port && !deferredDraws.empty()) {
        const SDeferredDraw last = deferredDraws.back();
        // The entry is copied and removed before it draws, so that the draw may change the list.
        deferredDraws.pop_back();
        last.view->Draw(&last.rect);
    }
}

void CPlugInView::AddDeferredDraw(CPlugInView& view, const Rect& rect) {
    if (const int index = FindDeferredDraw(view); index >= 0) {
        // A view has one entry, which grows: columns 0 to 10 and 20 to 30 join into 0 to 30, gap
        // included.
        deferredDraws[index].rect = Union(deferredDraws[index].rect, rect);
        return;
    }
    DAEThrowIfFalse(deferredDraws.size() < kMaxDeferredDraws);
    deferredDraws.push_back({&view, rect});
}

int CPlugInView::FindDeferredDraw(const CPlugInView& view) {
    const auto entry = std::ranges::find(deferredDraws, &view, &SDeferredDraw::view);
    return entry == deferredDraws.end() ? -1 : static_cast<int>(entry - deferredDraws.begin());
}

void CPlugInView::ForgetDeferredDraw(const CPlugInView& view) {
    if (const int index = FindDeferredDraw(view); index >= 0)
        deferredDraws.erase(deferredDraws.begin() + index);
}

void CPlugInView::ApplyBackPattern() {
    PixPatRef pattern = GetBackPattern();
    if (pattern)
        savedBackPattern = DAEThrowIfNull(m_port)->GetBackPattern();
    DAEThrowIfNull(m_port)->SetBackPattern(std::move(pattern));
}

void CPlugInView::RestoreBackPattern() {
    if (savedBackPattern)
        DAEThrowIfNull(m_port)->SetBackPattern(*savedBackPattern);
    savedBackPattern.reset();
}

PixPatRef CPlugInView::LoadPixPat(int16_t id) {
    return Quarx::Platform::Port::GetPixPat(id);
}
