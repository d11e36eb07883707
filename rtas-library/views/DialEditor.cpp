/*
 * Implements two editors, a round dial and a straight slider, that convert between mouse positions
 * and 32-bit control values. While the button is down, TrackClick polls the mouse and passes new
 * values to SetValue; ValueChanged then brings the picture in line. The dial remembers the pointer
 * it last drew so that it can wipe just that line, while the slider moves a child view as its
 * knob. Value 0 is twelve o'clock on the dial and the middle of the slider's travel.
 */
#include "rtas-library/views/DialEditor.h"

#include "rtas-library/ControlValues.h"
#include "rtas-library/DAEError.h"
#include "rtas-library/views/DescriptionTree.h"
#include "rtas-library/views/StaticTextView.h"

#include <cmath>
#include <span>
#include <utility>

namespace {

// ErasePointer wipes the old pointer with this colour, so it must match the face that DrawSelf
// paints.
constexpr RGBColor kFaceColor = {0xAAAA, 0xAAAA, 0xAAAA};
constexpr RGBColor kDarkGroove = {0x3333, 0x3333, 0x3333};
constexpr RGBColor kLightGroove = {0x9999, 0x9999, 0x9999};
constexpr RGBColor kRootSliderBack = {0x8888, 0x8888, 0x8888};
constexpr uint16_t kCommandKey = 0x0100;
constexpr double kPi = 3.1415926538;
constexpr double kQuarterTurn = 1.5707963269;

/// Degrees clockwise from twelve o'clock, from 0 to 359.
int PointToAngle(const Rect& frame, Point point) {
    const double dh = point.h - (frame.left + frame.right) / 2.0;
    const double dv = point.v - (frame.top + frame.bottom) / 2.0;
    // The exact centre has no direction and counts as twelve o'clock.
    if (dh == 0 && dv == 0)
        return 0;
    // The swapped arguments measure from twelve o'clock instead of three, and dv is negated
    // because v grows downwards. A point straight left gives -90, which becomes 270 below.
    const int degrees = static_cast<int>(std::lround(std::atan2(dh, -dv) * 180 / kPi));
    return (degrees + 360) % 360;
}

} // namespace

// Works on a signed angle, positive to the right of twelve o'clock. On a cyclical dial, 90 degrees
// gives a coarse value of 16384 and a result of 0x40008000.
int32_t CDialControlEditor::AngleToValue(Point point, int32_t current) const {
    int angle = PointToAngle(GetFrame(), point);
    if (angle > 180)
        angle -= 360;
    if (m_reverse)
        angle = -angle;
    // A dial that is not cyclical turns only 144 degrees each way: 144 * 10 / 8 is 180, the end of
    // the range, and angles beyond that are held there. ComputePointer applies the inverse factor,
    // 0.8, and the two must agree.
    if (!m_cyclical)
        angle = angle * 10 / 8;
    const int32_t coarse = angle >= 180 ? 32767 : angle < -180 ? -32768 : angle * 65536 / 360;
    // If the upper 16 bits would not change, the current value is kept, so its finer lower bits
    // survive.
    if (coarse == current >> 16)
        return current;
    // For positive values the lower half grows along, so the upper end reaches 0x7FFFFFFE rather
    // than stopping at 0x7FFF0000.
    const int64_t value = int64_t{coarse} * 65536 + (coarse > 0 ? (2 * coarse) % 65536 : 0);
    return static_cast<int32_t>(value);
}

void CDialControlEditor::TrackClick(const EventRecord& event, bool synthetic) {
    Point previous = event.where;
    if (!synthetic)
        previous.h = static_cast<int16_t>(previous.h - 1);
    int32_t current = GetValue();
    SetHilite(true);
    while (StillDown()) {
        const Point mouse = GetPort()->GetMouse();
        // A synthetic click ends once the mouse is over a part of the dial that is not visible.
        if (synthetic && GetFrame().Contains(mouse) && !GetVisibleRect().Contains(mouse))
            break;
        if (GetControlView())
            GetControlView()->Idle(nullptr);
        if (mouse == previous)
            continue;
        const int32_t value = AngleToValue(mouse, current);
        previous = mouse;
        SetValue(value);
        current = value;
    }
    SetHilite(false);
}

std::pair<Point, Point> CDialControlEditor::ComputePointer() const {
    // Scales the whole value range to half a turn each way.
    double turn = GetValue() / 2147483647.0 * kPi;
    if (!m_cyclical)
        turn *= 0.8;
    if (m_reverse)
        turn = -turn;
    // Cosine and sine start at three o'clock, so value 0 has to be turned back to point straight
    // up.
    const double angle = turn - kQuarterTurn;
    // Keeps the pointer clear of the 2-pixel ring that DrawSelf draws at an inset of 4. In a 40 by
    // 40 frame the radius is 12, and at value 0 the pointer runs from 3 to 12 pixels above the
    // centre.
    const Rect face = Inset(GetFrame(), 8, 8);
    const int centreH = (face.left + face.right) / 2;
    const int centreV = (face.top + face.bottom) / 2;
    const int radiusH = (face.right - face.left) / 2;
    const int radiusV = (face.bottom - face.top) / 2;
    const auto at = [&](double part) {
        return MakePoint(static_cast<int>(centreH + part * std::cos(angle) * radiusH),
                         static_cast<int>(centreV + part * std::sin(angle) * radiusV));
    };
    return {at(0.25), at(1)};
}

void CDialControlEditor::ValueChanged() {
    const auto [start, end] = ComputePointer();
    // Compares pixels, not values, so a change too small to see draws nothing.
    if (start == m_pointerStart && end == m_pointerEnd)
        return;
    // Stored before the port is checked, so a dial without a port still has the right pointer when
    // it is drawn later.
    const Point oldStart = std::exchange(m_pointerStart, start);
    const Point oldEnd = std::exchange(m_pointerEnd, end);
    if (!GetPort())
        return;
    const CFocusScope focus(*this);
    ErasePointer(oldStart, oldEnd);
    DrawPointer(start, end);
}

void CDialControlEditor::ValueChangedQuietly() {
    const auto [start, end] = ComputePointer();
    if (start != m_pointerStart || end != m_pointerEnd)
        Invalidate();
}

// The stored pointer is in the same coordinates as the frame; if it stayed behind, the next erase
// would miss the old line.
void CDialControlEditor::MoveBy(int dh, int dv) {
    CControlEditor::MoveBy(dh, dv);
    m_pointerStart = MakePoint(m_pointerStart.h + dh, m_pointerStart.v + dv);
    m_pointerEnd = MakePoint(m_pointerEnd.h + dh, m_pointerEnd.v + dv);
}

RGBColor CDialControlEditor::GetForeColor() const {
    return StaticTextHighlightColor(*this, CControlEditor::GetForeColor());
}

void CDialControlEditor::ReadDescription(CDescriptionTree& description) {
    CControlEditor::ReadDescription(description);
    // The keywords may come in any order or be absent; other elements throw.
    for (const SDescriptionNode& element : description.TakeSubList()) {
        DAEThrowIfFalse(element.Is(EKeyword::kReverse) || element.Is(EKeyword::kCyclical));
        (element.Is(EKeyword::kReverse) ? m_reverse : m_cyclical) = true;
    }
}

Point CDialControlEditor::GetHotPoint() const {
    return ComputePointer().second;
}

void CDialControlEditor::DrawSelf(const Rect& rect) {
    EraseBackground(rect);
    CGrafPort& port = *DAEThrowIfNull(CGrafPort::GetCurrent());
    const Quarx::Platform::Port::CPortStateScope saved(port);
    const Rect face = Inset(GetFrame(), 4, 4);
    port.SetBackColor(kFaceColor);
    ApplyBackPattern();
    port.EraseOval(face);
    RestoreBackPattern();
    port.PenSize(2, 2);
    port.SetForeColor(GetForeColor());
    port.FrameOval(face);
    port.PenNormal();
    DrawPointer(m_pointerStart, m_pointerEnd);
}

void CDialControlEditor::DrawPointer(Point start, Point end) {
    CGrafPort& port = *DAEThrowIfNull(CGrafPort::GetCurrent());
    const Quarx::Platform::Port::CPortStateScope saved(port);
    port.SetForeColor(GetForeColor());
    port.PenNormal();
    port.MoveTo(start.h, start.v);
    port.LineTo(end.h, end.v);
}

// Must use the same pen and end points as DrawPointer, or parts of the old line would remain.
void CDialControlEditor::ErasePointer(Point start, Point end) {
    CGrafPort& port = *DAEThrowIfNull(CGrafPort::GetCurrent());
    const Quarx::Platform::Port::CPortStateScope saved(port);
    port.SetForeColor(kFaceColor);
    port.SetBackColor(kFaceColor);
    port.PenNormal();
    port.MoveTo(start.h, start.v);
    port.LineTo(end.h, end.v);
}

// Derives the knob's place from the value and also records its length. A vertical slider 20 wide
// and 100 high has a knob of 15 and a travel of 85; value 0 then gives position 42.
Rect CSliderControlEditor::GetThumbRect() {
    const Rect frame = GetFrame();
    const bool vertical = IsVertical();
    const int length = static_cast<int>((vertical ? frame.Width() : frame.Height()) * 0.75);
    (vertical ? m_verticalKnobLength : m_horizontalKnobLength) = static_cast<int16_t>(length);
    const int travel = (vertical ? frame.Height() : frame.Width()) - length;
    int32_t value = GetValue();
    // The test keeps the addition from overflowing near the top of the range.
    if (value < 0x7FFF8000)
        value += 0x8000;
    // Maps the value to 0 to 32767, so the lowest value gives position 0 and the highest exactly
    // the full travel.
    const int64_t steps = (value >> 17) + 0x4000;
    int position = static_cast<int>(travel * steps / 32767);
    if (m_reverse)
        position = travel - position;
    Rect thumb = frame;
    if (vertical) {
        // Vertical sliders grow upwards, so position 0 is at the bottom.
        thumb.bottom = static_cast<int16_t>(frame.bottom - position);
        thumb.top = static_cast<int16_t>(thumb.bottom - length);
    } else {
        thumb.left = static_cast<int16_t>(frame.left + position);
        thumb.right = static_cast<int16_t>(thumb.left + length);
    }
    return thumb;
}

void CSliderControlEditor::Build() {
    auto knob = std::make_unique<CCustomView>();
    knob->SetFrame(GetThumbRect());
    knob->SetEnabled(false);
    knob->SetID(MakeCode("Knob"));
    // The grips run across the direction of travel.
    knob->SetPlate(true, kGrey, IsVertical() ? kHorizontalGrips : kVerticalGrips);
    knob->FinishCreate();
    m_knob = static_cast<CCustomView*>(AddSubview(std::move(knob), true));
    CControlEditor::Build();
}

// Drags only when the click lands on the knob; other clicks go to the base.
void CSliderControlEditor::TrackClick(const EventRecord& event, bool synthetic) {
    if (!m_knob || !m_knob->GetFrame().Contains(event.where))
        return CControlEditor::TrackClick(event, synthetic);
    const bool vertical = IsVertical();
    const Rect frame = GetFrame();
    const Rect knob = m_knob->GetFrame();
    int travel = vertical ? frame.Height() - knob.Height() : frame.Width() - knob.Width();
    // A longer travel makes the same mouse movement count for less: with a factor of 10, a travel
    // of 85 becomes 850 and a pixel moves the value a tenth as far.
    if (event.modifiers & kCommandKey)
        travel *= GetFineFactor();
    // The start is expressed on the same scale as the travel, and movement is added to it, so the
    // knob keeps its place under the mouse.
    const int start = ControlLongToRangeValue(GetValue(), 0, travel);
    m_knob->SetHilite(true);
    int32_t last = GetValue();
    while (StillDown()) {
        const Point mouse = GetPort()->GetMouse();
        if (synthetic && frame.Contains(mouse) && !GetVisibleRect().Contains(mouse))
            break;
        // Up and right count as increasing.
        int moved = vertical ? event.where.v - mouse.v : mouse.h - event.where.h;
        if (m_reverse)
            moved = -moved;
        const int32_t value = RangeValueToControlLong(start + moved, 0, travel);
        if (value == last) {
            if (GetControlView())
                GetControlView()->Idle(nullptr);
        } else {
            SetValue(value);
            last = value;
        }
        ValueChanged();
    }
    m_knob->SetHilite(false);
}

void CSliderControlEditor::ReadDescription(CDescriptionTree& description) {
    CControlEditor::ReadDescription(description);
    const std::span elements(description.TakeSubList());
    DAEThrowIfFalse(elements.size() <= 1);
    if (!elements.empty()) {
        DAEThrowIfFalse(elements[0].Is(EKeyword::kReverse));
        m_reverse = true;
    }
}

void CSliderControlEditor::ValueChanged() {
    // AttachEditor calls this while binding, which may be before Build has made the knob.
    if (!m_knob)
        return;
    const Rect from = m_knob->GetFrame();
    const Rect to = GetThumbRect();
    m_knob->MoveAndRedraw(to.left - from.left, to.top - from.top);
}

void CSliderControlEditor::ValueChangedQuietly() {
    if (!m_knob)
        return;
    const Rect to = GetThumbRect();
    m_knob->MoveTo(to.left, to.top);
}

Point CSliderControlEditor::GetHotPoint() const {
    // The cast is needed because GetThumbRect records the knob's length.
    const Rect thumb = const_cast<CSliderControlEditor*>(this)->GetThumbRect();
    return MakePoint((thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
}

// Inside a parent nothing is erased; only a slider without one paints its own background.
void CSliderControlEditor::EraseBackground(const Rect& rect) {
    if (GetParent() || !GetPort())
        return;
    CGrafPort& port = *GetPort();
    const RGBColor saved = port.GetBackColor();
    port.SetBackColor(kRootSliderBack);
    ApplyBackPattern();
    port.EraseRect(rect);
    RestoreBackPattern();
    port.SetBackColor(saved);
}

void CSliderControlEditor::DrawSelf(const Rect& rect) {
    const Rect frame = GetFrame();
    const int halfWidth = frame.Width() / 2;
    const int halfHeight = frame.Height() / 2;
    Rect groove;
    Rect grown = rect;
    // The groove follows the longer side, and a square slider counts as horizontal. At 20 by 100
    // the groove is 2 wide, from 9 to 11, and stops 2 short of either end.
    if (halfWidth < halfHeight) {
        groove = MakeRect(frame.top + 2, frame.left + halfWidth - 1, frame.bottom - 2, frame.left + halfWidth + 1);
        grown = MakeRect(rect.top - 1, rect.left, rect.bottom + 1, rect.right);
    } else {
        groove = MakeRect(frame.top + halfHeight - 1, frame.left + 2, frame.top + halfHeight + 1, frame.right - 2);
        grown = MakeRect(rect.top, rect.left - 1, rect.bottom, rect.right + 1);
    }
    CGrafPort& port = *DAEThrowIfNull(CGrafPort::GetCurrent());
    const Quarx::Platform::Port::CPortStateScope saved(port);
    port.PenNormal();
    port.SetForeColor(Quarx::Platform::Port::kBlack);
    EraseBackground(grown);
    // Dark on the left and top, light on the right and bottom, makes the groove look cut in.
    port.SetForeColor(kDarkGroove);
    port.MoveTo(groove.left, groove.bottom - 1);
    port.LineTo(groove.left, groove.top);
    port.LineTo(groove.right - 1, groove.top);
    port.SetForeColor(kLightGroove);
    port.MoveTo(groove.right, groove.top);
    port.LineTo(groove.right, groove.bottom - 1);
    port.LineTo(groove.left, groove.bottom - 1);
}
