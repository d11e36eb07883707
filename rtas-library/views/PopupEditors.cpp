/*
 * Provides a pop-up list of value texts, a group of sub-views of which the chosen one is hilited,
 * and a pop-up whose menu holds working editors. Both pop-ups open a modal menu from `TrackClick`
 * and do the rest of their work in answer to the menu's messages. `PlaceMenu` fills `m_place`,
 * which drawing, hit tests and scrolling then share, so it must run before them, and a scroll has
 * to update it. While a menu is open, the occluder holds back the drawing of views in other ports;
 * `TrackClick` lifts it last, which lets the postponed draws run.
 */
#include "rtas-library/views/PopupEditors.h"

#include "platform/port/Ticks.h"
#include "rtas-library/DAEError.h"
#include "rtas-library/views/DescriptionTree.h"
#include "rtas-library/views/ItemListView.h"

#include <utility>

using namespace Quarx::Platform::Port;

namespace {

constexpr RGBColor kMenuBack = {0xF5F5, 0xF7F7, 0xFBFB};
constexpr RGBColor kContentFore = {0x0000, 0x0000, 0x2222};
constexpr int kMaxScrollStep = 16;
// The gap kept between a menu and the edges of the screen.
constexpr int kScreenInset = 5;
constexpr int kPointGap = 12;
constexpr uint32_t kSlowScrollTicks = 10;
constexpr uint32_t kContentScrollTicks = 4;
constexpr int32_t kThemeAnswer = 0x7473;
constexpr int16_t kOrMode = 1;
constexpr int kTextMargin = 3;
constexpr uint16_t kSyntheticModifiers = 0x0080;

// One pixel more above and to the left, two below and to the right: 10, 10, 20, 20 becomes 9, 9,
// 22, 22.
Rect GrownForShadow(const Rect& rect) {
    return MakeRect(rect.top - 1, rect.left - 1, rect.bottom + 2, rect.right + 2);
}

/// Shifts the rectangle into the bounds along both axes, unless it is longer than they are.
Rect FitInto(Rect rect, const Rect& bounds) {
    // Answers the shift for one axis. A span of 90 to 120 in bounds of 0 to 100 gives -20; one
    // that is longer than the bounds gives 0 and stays where it is.
    const auto fit = [](int start, int end, int low, int high) {
        if (end - start > high - low)
            return 0;
        if (start < low)
            return low - start;
        return end > high ? high - end : 0;
    };
    return Shifted(rect, fit(rect.left, rect.right, bounds.left, bounds.right),
                   fit(rect.top, rect.bottom, bounds.top, bounds.bottom));
}

/// Keeps the system font, and sets it to the editor's while a menu is open.
class CSystemFontScope {
public:
    CSystemFontScope(int16_t family, int16_t size) : m_saved(GetSystemFont()) {
        if (m_saved.family != family || m_saved.size != size)
            SetSystemFont({family, size, -1});
    }
    ~CSystemFontScope() {
        // Compares with the font in force now rather than with what the constructor did, so a
        // change made while the menu was open is undone as well.
        if (GetSystemFont() != m_saved)
            SetSystemFont({m_saved.family, m_saved.size, -1});
    }
    CSystemFontScope(const CSystemFontScope&) = delete;
    CSystemFontScope& operator=(const CSystemFontScope&) = delete;

private:
    SSystemFont m_saved;
};

/// Runs the menu at a point of the port in the font given, and answers what `PopUpMenuSelect` does.
int32_t ShowPopUp(CCustomMenu& menu, const CGrafPort& port, Point where, int16_t family, int16_t size, int16_t item) {
    // The menu is in the menu list only while it is open; `PopUpMenuSelect` needs it there.
    InsertPopUpMenu(menu);
    int32_t result = 0;
    {
        // The font must be set before the menu is measured and must last until it closes, or the
        // measured size and the drawn items would disagree. The inner block ends its life before
        // the menu is deleted.
        const CSystemFontScope font(family, size);
        CalcMenuSize(menu);
        // The conversion takes a rectangle, so the point travels as an empty one.
        const Point global = port.LocalToGlobal(MakeRect(where.v, where.h, where.v, where.h)).TopLeft();
        // The high word is the menu's ID and the low word the item; zero stands for no choice.
        result = PopUpMenuSelect(menu, global, item);
    }
    DeleteMenu(menu.GetID());
    return result;
}

// A shift for the items of a menu: positive values move them right and down, which brings in what
// is hidden at the left and the top.
struct SScroll {
    int dh = 0;
    int dv = 0;
    bool slow = false;
};

SScroll GetScroll(const SMenuPlace& place, Point point, Rect zone) {
    if (!zone.Contains(point))
        return {};
    SScroll scroll;
    // Never moves further than what is still hidden: with 40 pixels hidden the steps are 16, 16
    // and 8, and then 0. The lower bound of 0 stops a side that hides nothing.
    const auto step = [](int hidden) { return std::min(std::max(hidden, 0), kMaxScrollStep); };
    if (point.v < place.area.top) {
        scroll.dv = step(place.visible.top - place.items.top);
        // Within a band's width of the area the scroll is slow; further out it is fast.
        scroll.slow = point.v >= place.area.top - SMenuPlace::kBandSize;
    } else if (point.v >= place.area.bottom) {
        scroll.dv = -step(place.items.bottom - place.visible.bottom);
        scroll.slow = point.v < place.area.bottom + SMenuPlace::kBandSize;
    }
    if (point.h < place.area.left) {
        scroll.dh = step(place.visible.left - place.items.left);
        // One slow axis is enough to make a diagonal scroll slow.
        scroll.slow = scroll.slow || point.h >= place.area.left - SMenuPlace::kBandSize;
    } else if (point.h >= place.area.right) {
        scroll.dh = -step(place.items.right - place.visible.right);
        scroll.slow = scroll.slow || point.h < place.area.right + SMenuPlace::kBandSize;
    }
    return scroll;
}

} // namespace

void SMenuPlace::ComputeBands() {
    // Starts again from the visible part, so that the method can be repeated after each scroll. A
    // side loses `kBandSize` only when items are hidden beyond it: with items from 60 and a
    // visible part from 100, `area` begins at 100 + `kBandSize`.
    area = visible;
    bands = 0;
    if (items.top < visible.top) {
        bands |= kTopBand;
        area.top = static_cast<int16_t>(area.top + kBandSize);
    }
    if (items.bottom > visible.bottom) {
        bands |= kBottomBand;
        area.bottom = static_cast<int16_t>(area.bottom - kBandSize);
    }
    if (items.left < visible.left) {
        bands |= kLeftBand;
        area.left = static_cast<int16_t>(area.left + kBandSize);
    }
    if (items.right > visible.right) {
        bands |= kRightBand;
        area.right = static_cast<int16_t>(area.right - kBandSize);
    }
}

void SMenuPlace::DrawBands(CGrafPort& port, const Rect& update) const {
    const Rect& v = visible;
    const int midH = (v.left + v.right) / 2;
    const int midV = (v.top + v.bottom) / 2;
    // Each arrow has its tip 3 pixels from the outer edge of its band, and its base 6 pixels
    // further in and 12 long.
    const struct {
        uint16_t flag;
        Rect band;
        std::array<Point, 3> triangle;
    } sides[] = {
        {kTopBand,
         MakeRect(v.top, v.left, v.top + kBandSize, v.right),
         {MakePoint(midH, v.top + 3), MakePoint(midH + 6, v.top + 9), MakePoint(midH - 6, v.top + 9)}},
        {kBottomBand,
         MakeRect(v.bottom - kBandSize, v.left, v.bottom, v.right),
         {MakePoint(midH, v.bottom - 3), MakePoint(midH + 6, v.bottom - 9), MakePoint(midH - 6, v.bottom - 9)}},
        {kLeftBand,
         MakeRect(v.top, v.left, v.bottom, v.left + kBandSize),
         {MakePoint(v.left + 3, midV), MakePoint(v.left + 9, midV - 6), MakePoint(v.left + 9, midV + 6)}},
        {kRightBand,
         MakeRect(v.top, v.right - kBandSize, v.bottom, v.right),
         {MakePoint(v.right - 3, midV), MakePoint(v.right - 9, midV - 6), MakePoint(v.right - 9, midV + 6)}},
    };
    const RGBColor fore = port.GetForeColor();
    const RGBColor back = port.GetBackColor();
    port.SetBackColor(kMenuBack);
    port.SetForeColor(kBlack);
    for (const auto& side : sides) {
        // A band that the update touches is painted whole. A side without a band is left to the
        // items.
        if (!(bands & side.flag) || !Meet(side.band, update))
            continue;
        port.EraseRect(side.band);
        port.PaintPolygon(side.triangle);
    }
    port.SetForeColor(fore);
    port.SetBackColor(back);
}

// The text pop-up

CTextPopupControlEditor::~CTextPopupControlEditor() = default;

void CTextPopupControlEditor::FinishCreate() {
    CControlEditor::FinishCreate();
    m_menu = std::make_unique<CCustomMenu>(kMenuID, &TextPopupMenuProc);
    // The menu procedure is given the menu and not the editor, so the menu carries a pointer back.
    // The editor owns the menu, which therefore does not outlive it.
    m_menu->SetItemReference(0, this);
}

Rect CTextPopupControlEditor::GetBoxRect() const {
    // One pixel off each side and a second one off the bottom: a frame of 0, 0, 20, 60 gives 1, 1,
    // 18, 59.
    Rect box = Inset(GetFrame(), 1, 1);
    box.bottom = static_cast<int16_t>(box.bottom - 1);
    return box;
}

void CTextPopupControlEditor::DrawSelf(const Rect& rect) {
    DrawPlate(rect);
    CGrafPort& port = *DAEThrowIfNull(CGrafPort::GetCurrent());
    const RGBColor fore = port.GetForeColor();
    port.SetForeColor(GetTextColor());
    // Menu items count from 1 and the control's indexes from 0. The closed form does not erase, so
    // the plate has to be drawn first.
    DrawItem(static_cast<int16_t>(GetIndex() + 1), GetBoxRect(), true);
    port.SetForeColor(fore);
}

std::string CTextPopupControlEditor::GetItemText(int16_t item, int32_t maxLength) const {
    return GetControlView() ? GetControlView()->ValueToText(IndexToValue(item - 1), maxLength) : std::string();
}

void CTextPopupControlEditor::DrawItem(int16_t item, const Rect& rect, bool closed) {
    CGrafPort& port = *DAEThrowIfNull(CGrafPort::GetCurrent());
    const CPortStateScope saved(port);
    port.SetTextSize(m_size);
    port.SetTextFont(m_font);
    // This transfer mode adds the letters and keeps what lies behind them.
    port.SetTextMode(kOrMode);
    port.SetTextFace(closed ? m_face : 0);

    const int available = rect.Width() - 2 * kTextMargin;
    std::string text = GetItemText(item, 255);
    // A text that is too wide is not cut here: the control is asked again with a lower limit each
    // time, so that it can choose a shorter form itself. An 8-character text is first retried with
    // 7. The loop ends at a single character even if that is still too wide.
    for (int32_t maxLength = static_cast<int32_t>(text.size()) - 1;
         port.TextWidth(text) > available && text.size() > 1 && maxLength > 0; --maxLength)
        text = GetItemText(item, maxLength);
    const int width = port.TextWidth(text);
    int left = rect.left + kTextMargin;
    // With 50 pixels available and a text of 30, a justification of 1 puts it 20 to the right, 2
    // leaves it at the left, and other values centre it with 10 on both sides.
    if (closed)
        left += m_justification == 1 ? available - width : m_justification == 2 ? 0 : (available - width) / 2;
    else
        port.EraseRect(rect);
    const int baseline = rect.bottom - port.GetFontInfo().descent - 1;
    // The current value stands out in the open menu by being drawn twice, one pixel apart, which
    // thickens its letters.
    if (!closed && item - 1 == GetIndex()) {
        port.MoveTo(left + 1, baseline);
        port.DrawText(text);
    }
    port.MoveTo(left, baseline);
    port.DrawText(text);
}

void CTextPopupControlEditor::GetItemSize(int16_t item, int* width, int* height) {
    CGrafPort& port = *DAEThrowIfNull(CGrafPort::GetCurrent());
    const CPortStateScope saved(port);
    port.SetTextSize(m_size);
    port.SetTextFont(m_font);
    // Measured in bold although the open menu draws plain text, which leaves room for the
    // thickened current item.
    port.SetTextFace(CGrafPort::kBold);
    // The height comes from the font alone: an ascent of 9 and a descent of 2 give 15. It is also
    // kept in `m_itemHeight`, on which the placement, the item rectangles and the hit test rely,
    // so the menu must be measured before any of these.
    const SFontInfo info = port.GetFontInfo();
    *height = m_itemHeight = static_cast<int16_t>(info.ascent + info.descent + 4);
    *width = port.TextWidth(GetItemText(item, 255)) + 14;
}

void CTextPopupControlEditor::GetMenuSize(int* height, int* width) {
    // A control without steps still gets one row, so that the menu is not empty. `DrawMenu` and
    // `FindItem` apply the same minimum.
    const int32_t items = std::max(GetNumSteps(), int32_t{1});
    *width = 0;
    int itemHeight = 0;
    for (int32_t item = items; item >= 1; --item) {
        int itemWidth = 0;
        GetItemSize(static_cast<int16_t>(item), &itemWidth, &itemHeight);
        *width = std::max(*width, itemWidth);
    }
    *height = items * itemHeight;
}

Rect CTextPopupControlEditor::GetMenuRect(Point point) {
    const int left = point.h + 10;
    // Puts the row of the current value under the pointer. With rows of 15 and index 2, the top is
    // 40 above the click; that row starts 10 above the click and ends 5 below it.
    const int top = point.v - (2 * m_itemHeight / 3) - GetIndex() * m_itemHeight;
    return MakeRect(top, left, top + m_menu->GetHeight(), left + m_menu->GetWidth() + 2);
}

void CTextPopupControlEditor::PlaceMenu(Point point) {
    Rect menu = GetMenuRect(point);
    // The desktop is asked for once; later openings use the same bounds.
    if (m_screenBounds.IsEmpty())
        m_screenBounds = GetDesktopBounds();
    const Rect bounds = Inset(m_screenBounds, kScreenInset, kScreenInset);
    menu = FitInto(menu, bounds);
    Rect visible = Intersection(menu, bounds);
    // Happens when the menu is longer than the bounds on one axis, so that `FitInto` left it
    // outside them there.
    if (visible.IsEmpty())
        visible = FitInto(menu, bounds);

    const int toBottom = bounds.bottom - visible.top;
    // A menu that fits has been shifted inside by now, so this concerns one that is too tall and
    // starts near the bottom. With bounds of 5 to 795 and a 1000 high menu from 700, only 95
    // pixels show; it moves up by 197, a quarter of the bounds' height, and 292 show.
    if (menu.Height() >= visible.Height() && toBottom < bounds.bottom / 4 && toBottom < menu.Height()) {
        const int up = std::min(menu.Height(), bounds.Height() / 4);
        menu = Shifted(menu, 0, -up);
        visible.top = static_cast<int16_t>(visible.top - up);
        visible.bottom = std::min(visible.bottom, bounds.bottom);
    }
    // The visible part may reach past the items, into space that they fill as they scroll in. It
    // grows to the menu's length on the side that still has room, and the intersection below trims
    // it to the bounds.
    if (visible.Width() < menu.Width()) {
        if (visible.left > bounds.left)
            visible.left = static_cast<int16_t>(visible.right - menu.Width());
        else if (visible.right < bounds.right)
            visible.right = static_cast<int16_t>(visible.left + menu.Width());
    }
    // For a 1000 high menu that shows only its end, from 5 to 300 in bounds of 5 to 795, the
    // bottom goes to 1005 and is then trimmed to 795.
    if (visible.Height() < menu.Height()) {
        if (visible.top > bounds.top)
            visible.top = static_cast<int16_t>(visible.bottom - menu.Height());
        else if (visible.bottom < bounds.bottom)
            visible.bottom = static_cast<int16_t>(visible.top + menu.Height());
    }
    visible = Intersection(visible, bounds);

    // The click point must fall into the menu, whether it lay below or above it.
    if (!visible.Contains(point)) {
        if (point.v >= visible.bottom) {
            const int up = point.v - visible.bottom + 1 + kPointGap;
            menu = Shifted(menu, 0, -up);
            if (visible.top - up >= bounds.top)
                visible = Shifted(visible, 0, -up);
        } else if (point.v < visible.top) {
            const int up = visible.top - point.v + kPointGap;
            menu = Shifted(menu, 0, -up);
            if (visible.top - up >= bounds.top)
                visible = Shifted(visible, 0, -up);
        }
    }
    m_place.items = menu;
    m_place.visible = visible;
    // Compares the items with the visible part, so both must be set first.
    m_place.ComputeBands();
}

Rect CTextPopupControlEditor::GetItemRect(int16_t item) const {
    // The rectangle follows the scrolled position and may lie partly or wholly outside the visible
    // part; callers check it against the area. With items from 100 and rows of 15, item 3 spans
    // 130 to 145.
    const int top = m_place.items.top + (item - 1) * m_itemHeight;
    return MakeRect(top, m_place.items.left, top + m_itemHeight, m_place.items.right);
}

void CTextPopupControlEditor::DrawMenu(const Rect& update) {
    CGrafPort* const port = CGrafPort::GetCurrent();
    if (!port)
        return;
    const Rect shadow = GrownForShadow(m_place.visible);
    // Named before anything is drawn, so that a value that changes meanwhile does not make a view
    // of another port paint over the menu.
    SetOccluder(port, &shadow);
    const CPortStateScope saved(*port);
    // The bands lie outside `area`, so they are drawn before the clip shrinks to it.
    m_place.DrawBands(*port, update);
    const Rect clip = Intersection(m_place.area, update);
    port->SetClip(CRegion(clip));
    port->SetForeColor(kBlack);
    port->SetBackColor(kMenuBack);
    // Without this a pattern left in the port would show in the erased rows instead of the menu's
    // colour.
    port->SetBackPattern(nullptr);
    const int32_t items = std::max(GetNumSteps(), int32_t{1});
    for (int16_t item = 1; item <= items; ++item) {
        if (const Rect rect = GetItemRect(item); Meet(rect, clip))
            DrawItem(item, rect, false);
    }
}

void CTextPopupControlEditor::DrawItemHilited(int16_t item, const Rect& rect) {
    CGrafPort& port = *DAEThrowIfNull(CGrafPort::GetCurrent());
    const CPortStateScope saved(port);
    const RGBColor fore = port.GetForeColor();
    // `DrawItem` erases with the back colour, so swapping the two colours gives a filled bar with
    // light text. The caller must have set the menu's colours before.
    port.SetForeColor(port.GetBackColor());
    port.SetBackColor(fore);
    DrawItem(item, rect, false);
}

int16_t CTextPopupControlEditor::FindItem(Point point) {
    int16_t item = 0;
    // Scrolling comes first because it moves the items; a turn that scrolls answers 0, no item.
    // The test of the height also guards the division below.
    if (!AutoScroll(point) && m_place.area.Contains(point) && m_itemHeight > 0) {
        // With items from 100 and rows of 15, a point at 131 gives 31 / 15 + 1 = 3.
        item = static_cast<int16_t>((point.v - m_place.items.top) / m_itemHeight + 1);
        // The area can reach below the last row, where the division would count past the end; the
        // last item is answered there.
        item = std::min<int16_t>(item, static_cast<int16_t>(std::max(GetNumSteps(), int32_t{1})));
    }
    // The menu tracks the mouse in a loop of its own, so the control gets its idle time from here.
    if (GetControlView())
        GetControlView()->Idle(nullptr);
    return item;
}

void CTextPopupControlEditor::HiliteMenuItem(int16_t previous, int16_t item) {
    if (previous == item)
        return;
    CGrafPort& port = *DAEThrowIfNull(CGrafPort::GetCurrent());
    const CPortStateScope saved(port);
    port.SetForeColor(kBlack);
    port.SetBackColor(kMenuBack);
    // After a scroll the whole menu has just been drawn plain, so the previous item needs no
    // repair. There is no clip to the area here, so a row that is only partly inside is skipped;
    // drawing it would overwrite a band.
    if (previous > 0 && !m_scrolling && m_place.area.Contains(GetItemRect(previous)))
        DrawItem(previous, GetItemRect(previous), false);
    if (item > 0 && m_place.area.Contains(GetItemRect(item)))
        DrawItemHilited(item, GetItemRect(item));
}

bool CTextPopupControlEditor::AutoScroll(Point point) {
    // On a side with hidden items the zone reaches to the edge of the desktop, so pulling the
    // mouse beyond the menu goes on scrolling, and faster than inside the band. On the other sides
    // it ends with the menu.
    Rect zone = m_place.visible;
    const Rect desktop = GetDesktopBounds();
    if (m_place.bands & SMenuPlace::kTopBand)
        zone.top = desktop.top;
    if (m_place.bands & SMenuPlace::kBottomBand)
        zone.bottom = desktop.bottom;
    if (m_place.bands & SMenuPlace::kLeftBand)
        zone.left = desktop.left;
    if (m_place.bands & SMenuPlace::kRightBand)
        zone.right = desktop.right;
    const SScroll scroll = GetScroll(m_place, point, zone);
    // Kept for `HiliteMenuItem`, which must know whether the menu was just redrawn.
    m_scrolling = scroll.dh != 0 || scroll.dv != 0;
    if (m_scrolling)
        ScrollMenu(scroll.dh, scroll.dv, scroll.slow);
    return m_scrolling;
}

void CTextPopupControlEditor::ScrollMenu(int dh, int dv, bool slow) {
    CGrafPort& port = *DAEThrowIfNull(CGrafPort::GetCurrent());
    CRegion uncovered;
    // Moves the pixels; the items then have to follow by the same amount, and the bands after
    // them, since the last hidden row may have come in.
    port.ScrollRect(m_place.area, dh, dv, &uncovered);
    m_place.items = Shifted(m_place.items, dh, dv);
    m_place.ComputeBands();
    // Redraws everything visible rather than the uncovered strip, because a band may have come or
    // gone, and to remove the hilite that was moved along.
    DrawMenu(m_place.visible);
    // Ten ticks are a sixth of a second; a fast scroll does not wait.
    if (slow)
        Delay(kSlowScrollTicks);
}

void CTextPopupControlEditor::TrackClick(const EventRecord& event, bool synthetic) {
    if (!StillDown())
        return;
    if (synthetic)
        return CControlEditor::TrackClick(event, synthetic);
    SetHilite(true);
    const int32_t result =
        ShowPopUp(*m_menu, *GetPort(), event.where, m_font, m_size, static_cast<int16_t>(GetIndex() + 1));
    const int16_t item = static_cast<int16_t>(result & 0xFFFF);
    // Item 3 means index 2. A menu closed without a choice and a choice of the current value both
    // leave the control alone.
    if (result >> 16 == kMenuID && item != 0 && item - 1 != GetIndex())
        SetIndex(item - 1);
    SetHilite(false);
    // Comes last, since it runs the postponed draws, which must find the menu closed and the value
    // set.
    SetOccluder(nullptr, nullptr);
}

// Draws at once, but only when the index differs from the one last shown; a change that stays
// within the same step costs nothing.
void CTextPopupControlEditor::ValueChanged() {
    if (GetIndex() != m_shownIndex)
        Draw(nullptr);
    m_shownIndex = static_cast<int16_t>(GetIndex());
}

void CTextPopupControlEditor::ValueChangedQuietly() {
    // `m_shownIndex` stays as it is, so a `ValueChanged` that follows still draws.
    if (GetIndex() != m_shownIndex)
        Invalidate();
}

void CTextPopupControlEditor::AnswerMenu(CCustomMenu& menu, SMenuMessage& message) {
    switch (message.message) {
    case SMenuMessage::kSize: {
        int height = 0;
        int width = 0;
        GetMenuSize(&height, &width);
        menu.SetSize(width, height);
        break;
    }
    case SMenuMessage::kThemeQuery:
        message.answer = kThemeAnswer;
        break;
    case SMenuMessage::kFindItem:
        // The menu polls with this message while the button is down, and it thereby drives the
        // scrolling and the control's idle time as well.
        message.item = FindItem(message.point);
        break;
    case SMenuMessage::kHiliteItem:
        HiliteMenuItem(message.previousItem, message.item);
        break;
    default:
        break;
    }
}

void CTextPopupControlEditor::TextPopupMenuProc(CCustomMenu& menu, SMenuMessage& message) {
    ServeMenu<CTextPopupControlEditor>(menu, message);
}

// The radio group

CPlugInView* CRadioGroupControlEditor::GetSubviewAt(int32_t index) const {
    for (CPlugInView& subview : Subviews()) {
        // Counts down to the sub-view wanted. An index that is negative or past the last sub-view
        // ends in null.
        if (index-- == 0)
            return &subview;
    }
    return nullptr;
}

void CRadioGroupControlEditor::ValueChanged() {
    // The order of the sub-views is the order of the values, so rearranging them changes what each
    // one stands for. An index without a sub-view leaves none hilited.
    CPlugInView* const chosen = GetSubviewAt(GetIndex());
    if (chosen == m_selected)
        return;
    if (m_selected)
        m_selected->SetHilite(false);
    if (chosen)
        chosen->SetHilite(true);
    m_selected = chosen;
}

Point CRadioGroupControlEditor::GetHotPoint() const {
    const CPlugInView* chosen = GetSubviewAt(GetIndex());
    if (!chosen)
        return CControlEditor::GetHotPoint();
    // The view pop-up uses this point to open with the chosen sub-view under the mouse.
    const Rect frame = chosen->GetFrame();
    return MakePoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
}

void CRadioGroupControlEditor::TrackClick(const EventRecord& event, bool synthetic) {
    const Rect visible = GetVisibleRect();
    Point point = event.where;
    // A real click makes one pass. A synthetic one, as sent from inside an open view pop-up,
    // follows the mouse while the button is down, and returns as soon as the mouse leaves the
    // choices.
    for (;;) {
        if (!visible.Contains(point))
            return;
        int32_t index = 0;
        CPlugInView* hit = nullptr;
        for (CPlugInView& subview : Subviews()) {
            if (subview.GetFrame().Contains(point)) {
                hit = &subview;
                break;
            }
            ++index;
        }
        // A sub-view beyond the control's steps has no value to set.
        if (!hit || index >= GetNumSteps())
            return;
        // Holding the mouse on the chosen sub-view does not set the value again.
        if (hit != m_selected) {
            SetIndex(index);
            YieldToHost();
        }
        if (!synthetic || !StillDown())
            return;
        point = GetPort()->GetMouse();
    }
}

void CRadioGroupControlEditor::ReadDescription(CDescriptionTree& description) {
    // The base class takes its own part first; the list that follows belongs to this class.
    CControlEditor::ReadDescription(description);
    for (const SDescriptionNode& element : description.TakeSubList()) {
        DAEThrowIfFalse(element.type == SDescriptionNode::EType::kString);
        // Once on, the option stays on; other strings are accepted and have no effect.
        m_frameOption = m_frameOption || element.text == "EnableHighlight";
    }
}

void CRadioGroupControlEditor::DrawSelf(const Rect&) {
    if (!m_frameOption)
        return;
    if (!IsHighlighted()) {
        // A frame drawn earlier is still on the screen, and this method does not erase, so the
        // window is asked to redraw. Clearing the flag in the same step keeps that redraw from
        // asking for another.
        if (std::exchange(m_frameDrawn, false))
            Invalidate();
        return;
    }
    constexpr RGBColor kFrames[] = {
        {0xFFFF, 0x0000, 0x0000}, {0x0000, 0x0000, 0xAAAA}, {0x0000, 0xDDDD, 0x0000}, {0xFFFF, 0xCCCC, 0x0000}};
    int16_t color = 0;
    int16_t value = 0;
    std::string text;
    GetHighlightInfo(&color, &value, &text);
    CGrafPort& port = *DAEThrowIfNull(CGrafPort::GetCurrent());
    const RGBColor fore = port.GetForeColor();
    // The index comes from outside and is checked before the table is read; a value such as 7
    // takes the third colour.
    port.SetForeColor(color == 0 || color == 1 || color == 3 ? kFrames[color] : kFrames[2]);
    port.PenNormal();
    port.FrameRect(GetFrame());
    port.SetForeColor(fore);
    m_frameDrawn = true;
}

// The view pop-up

CViewPopupControlEditor::CViewPopupControlEditor() {
    // An entry that the description does not fill keeps this ID.
    m_linkedIDs.fill(kNoViewID);
}

CViewPopupControlEditor::~CViewPopupControlEditor() = default;

void CViewPopupControlEditor::FinishCreate() {
    CControlEditor::FinishCreate();
    m_menu = std::make_unique<CCustomMenu>(kMenuID, &ViewPopupMenuProc);
    m_menu->SetItemReference(0, this);
}

void CViewPopupControlEditor::Build() {
    // The content is not added as a sub-view. It has no parent, and so it is the root of a tree of
    // its own, which can be attached to the menu's port while the pop-up stays in the editor's.
    m_content = std::make_unique<CDialogView>();
    m_content->SetDialogID(m_dialogID);
    m_content->FinishCreate();
    for (size_t index = 0; index < kMaxLinkedEditors; ++index) {
        // Only a control editor can be linked to the pop-up's control.
        CControlEditor* editor = dynamic_cast<CControlEditor*>(m_content->FindSubview(m_linkedIDs[index]));
        // The linked editors are held apart from their control until `TrackClick` attaches them
        // for as long as the menu is open.
        if (editor && editor->GetControlView())
            editor->GetControlView()->DetachEditor(editor);
        // Null when the ID leads to no control editor; those who use the array test for that.
        m_linked[index] = editor;
    }
    CControlEditor::Build();
}

void CViewPopupControlEditor::ReadDescription(CDescriptionTree& description) {
    CControlEditor::ReadDescription(description);
    CSubListReader elements(description.TakeSubList());
    // The dialog's ID is required and comes first; the codes of the linked editors may follow, up
    // to the size of the array.
    m_dialogID = static_cast<int16_t>(elements.Take(SDescriptionNode::EType::kInteger).value);
    for (FourCharCode& id : m_linkedIDs) {
        if (const SDescriptionNode* linked = elements.TakeOptional(SDescriptionNode::EType::kCode))
            id = static_cast<FourCharCode>(linked->value);
    }
    elements.Finish();
}

void CViewPopupControlEditor::GetContentSize(int* height, int* width) const {
    const Rect frame = m_content ? m_content->GetFrame() : Rect();
    *height = frame.Height();
    *width = frame.Width();
}

Rect CViewPopupControlEditor::GetMenuRect(Point point) {
    int top = point.v;
    int left = point.h;
    if (m_linked[0] && m_content) {
        const Point hot = m_linked[0]->GetHotPoint();
        // Lays the hot point of the first linked editor under the click. With a content top of 0,
        // a hot point at 40 and a click at 200, the menu starts at 160. Only the difference
        // counts, so it does not matter where the content was last placed.
        top += m_content->GetFrame().top - hot.v;
        left += m_content->GetFrame().left - hot.h;
    }
    int height = 0;
    int width = 0;
    GetContentSize(&height, &width);
    return MakeRect(top, left, top + height, left + width);
}

void CViewPopupControlEditor::PlaceMenu(Point point) {
    const std::vector<Rect> devices = GetScreenDevices();
    // Confined to the one screen that holds the point, where the text pop-up uses the whole
    // desktop. A point on no screen throws.
    const auto device = std::ranges::find_if(devices, [point](const Rect& rect) { return rect.Contains(point); });
    DAEThrowIfFalse(device != devices.end());
    const Rect bounds = Inset(*device, kScreenInset, kScreenInset);
    const Rect menu = GetMenuRect(point);
    Rect visible = Intersection(menu, bounds);
    if (visible.IsEmpty())
        visible = FitInto(menu, bounds);
    // The part grows as in the text pop-up. With bounds of 5 to 795 and a menu from 700 to 900, 95
    // of 200 pixels show, and the part becomes 595 to 795. Scrolling by the hidden 105 then makes
    // the items fill it exactly.
    if (visible.Height() < menu.Height()) {
        if (bounds.top < visible.top)
            visible.top = static_cast<int16_t>(visible.bottom - menu.Height());
        else if (visible.bottom < bounds.bottom)
            visible.bottom = static_cast<int16_t>(visible.top + menu.Height());
    }
    if (visible.Width() < menu.Width()) {
        if (bounds.left < visible.left)
            visible.left = static_cast<int16_t>(visible.right - menu.Width());
        else if (visible.right < bounds.right)
            visible.right = static_cast<int16_t>(visible.left + menu.Width());
    }
    // The items are not shifted to fit, so that the hot point stays under the mouse; what falls
    // off the screen is reached by scrolling.
    m_place.items = menu;
    m_place.visible = Intersection(visible, bounds);
    m_place.ComputeBands();
}

void CViewPopupControlEditor::DrawMenu(const Rect& update) {
    CGrafPort* const port = CGrafPort::GetCurrent();
    if (!port || !m_content)
        return;
    // True at the first draw of each opening, since `TrackClick` detaches the content when the
    // menu closes. The content is placed and limited before it gets the port, and the limits keep
    // it off the bands.
    if (!m_content->GetPort()) {
        m_content->MoveTo(m_place.items.left, m_place.items.top);
        m_content->SetLimits(m_place.area);
        m_content->SetPort(port);
        const Rect shadow = GrownForShadow(m_place.visible);
        SetOccluder(port, &shadow);
    }
    m_place.DrawBands(*port, update);
    const RGBColor fore = port->GetForeColor();
    port->SetForeColor(kContentFore);
    m_content->Draw(&update);
    port->SetForeColor(fore);
}

void CViewPopupControlEditor::ForwardClick(Point point) {
    // Scrolls first, so that the click meets the content where it now lies.
    AutoScroll(point);
    // The message marks the click as synthetic, by which the editors inside can tell it from a
    // real one.
    const EventRecord click = {EventRecord::kMouseDown, kSyntheticClick, TickCount(), point, kSyntheticModifiers};
    // Until the first draw the content has no port, and clicks are dropped.
    if (m_content && m_content->GetPort()) {
        CGrafPort& port = *m_content->GetPort();
        const RGBColor fore = port.GetForeColor();
        // The editors may redraw while they handle the click, so they need the same colour as in
        // `DrawMenu`.
        port.SetForeColor(kContentFore);
        m_content->MouseDown(click);
        port.SetForeColor(fore);
    }
    if (GetControlView())
        GetControlView()->Idle(nullptr);
}

bool CViewPopupControlEditor::AutoScroll(Point point) {
    // The zone is the menu alone, so the mouse must stay in a band to scroll, and the speed is the
    // same throughout.
    const SScroll scroll = GetScroll(m_place, point, m_place.visible);
    if (scroll.dh == 0 && scroll.dv == 0)
        return false;
    ScrollMenu(scroll.dh, scroll.dv);
    return true;
}

void CViewPopupControlEditor::ScrollMenu(int dh, int dv) {
    CGrafPort& port = *DAEThrowIfNull(CGrafPort::GetCurrent());
    CRegion uncovered;
    port.ScrollRect(m_place.area, dh, dv, &uncovered);
    m_place.items = Shifted(m_place.items, dh, dv);
    // The pixels have already moved, so the content follows without drawing.
    if (m_content)
        m_content->MoveBy(dh, dv);
    const uint16_t bands = m_place.bands;
    m_place.ComputeBands();
    if (m_content)
        m_content->SetLimits(m_place.area);
    // With the same bands the area is unchanged, and drawing the uncovered strip is enough. When a
    // band comes or goes, the whole visible part is out of date.
    DrawMenu(bands == m_place.bands ? uncovered.GetBounds() : m_place.visible);
    Delay(kContentScrollTicks);
}

void CViewPopupControlEditor::TrackClick(const EventRecord& event, bool synthetic) {
    if (!StillDown())
        return;
    if (synthetic)
        return CControlEditor::TrackClick(event, synthetic);
    // While the menu is open, the editors inside show and change the pop-up's control.
    CControlView* const control = GetControlView();
    for (CControlEditor* linked : m_linked) {
        if (control && linked)
            control->AttachEditor(linked);
    }
    // No item is preselected and the answer is ignored, since the editors inside have already
    // changed the control.
    ShowPopUp(*m_menu, *GetPort(), event.where, m_font, m_size, 0);
    for (CControlEditor* linked : m_linked) {
        if (control && linked)
            control->DetachEditor(linked);
    }
    if (m_content)
        m_content->SetPort(nullptr);
    SetOccluder(nullptr, nullptr);
}

void CViewPopupControlEditor::AnswerMenu(CCustomMenu& menu, SMenuMessage& message) {
    if (message.message == SMenuMessage::kSize) {
        // The menu is exactly as large as the content; the messages not named here go unanswered.
        int height = 0;
        int width = 0;
        GetContentSize(&height, &width);
        menu.SetSize(width, height);
    } else if (message.message == SMenuMessage::kFindItem) {
        // The editors inside the menu change the control; the menu itself never chooses.
        ForwardClick(message.point);
        message.item = 0;
    }
}

void CViewPopupControlEditor::ViewPopupMenuProc(CCustomMenu& menu, SMenuMessage& message) {
    ServeMenu<CViewPopupControlEditor>(menu, message);
}
