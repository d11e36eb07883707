/*
 * Gives views an optional bevelled plate, drawn from a table of shades, and reads its settings
 * from the first sub-list of a description. EraseBackground chooses between the plate and the
 * base's plain background. The shades come from GetShadeRamp, which puts hilite before the host's
 * highlight and that before the view's own colour. Two background patterns are shared by all views
 * and released when the last counted use goes.
 */
#include "rtas-library/views/CustomView.h"

#include "rtas-library/DAEError.h"
#include "rtas-library/views/DescriptionTree.h"

#include <span>

namespace {

// Ordered from the upper left edge to the lower right one. The corner shade is for the line that
// runs between the two edges.
struct SShades {
    RGBColor outerLight;
    RGBColor innerLight;
    RGBColor face;
    RGBColor corner;
    RGBColor innerDark;
    RGBColor outerDark;
};

/// From one hexadecimal digit for each of red, green and blue.
constexpr RGBColor Shade(int digits) {
    // Multiplying by 0x1111 repeats the digit across 16 bits: 0xF93 becomes 0xFFFF, 0x9999,
    // 0x3333.
    const auto widen = [digits](int shift) { return static_cast<uint16_t>((digits >> shift & 0xF) * 0x1111); };
    return {widen(8), widen(4), widen(0)};
}

// Indexed by EShadeRamp, so the rows must keep the order of that enumeration.
constexpr SShades kPlateShades[] = {
    {Shade(0xDDD), Shade(0xBBB), Shade(0xAAA), Shade(0x888), Shade(0x555), Shade(0x222)},
    {Shade(0xFFF), Shade(0xFFF), Shade(0xEEE), Shade(0xCCC), Shade(0x888), Shade(0x333)},
    {Shade(0xFCC), Shade(0xF99), Shade(0xF99), Shade(0xF66), Shade(0xF33), Shade(0x600)},
    {Shade(0xCFC), Shade(0xCF9), Shade(0x9C9), Shade(0x696), Shade(0x363), Shade(0x030)},
    {Shade(0xEEE), Shade(0xEEE), Shade(0xDDD), Shade(0xBBB), Shade(0x777), Shade(0x333)},
    {Shade(0xFFF), Shade(0xCFF), Shade(0x9CF), Shade(0x69C), Shade(0x369), Shade(0x036)},
    {Shade(0xFFC), Shade(0xFF9), Shade(0xCC6), Shade(0x993), Shade(0x660), Shade(0x330)},
};

// Indexed by the colour number from GetHighlightInfo: 0 is red, 1 blue, 2 green, 3 yellow.
constexpr int16_t kRampOfHighlightColor[] = {CCustomView::kRed, CCustomView::kBlue, CCustomView::kGreen,
                                             CCustomView::kYellow};

constexpr int16_t kFirstPatternID = 1001;
constexpr int kBevelWidth = 3;
// A ridge covers two pixels, one lit and one shaded line, which leaves a gap of one.
constexpr int kRidgeSpacing = 3;

/// That of a grey plate, and that of all others.
std::array<PixPatRef, 2> sharedPatterns;
// Sum of m_patternUses over all living views; the patterns may be released only at 0.
int sharedPatternUses = 0;

const SShades& GetShades(int16_t ramp) {
    return kPlateShades[ramp >= 0 && ramp < std::ssize(kPlateShades) ? ramp : 0];
}

// Exchanging light and dark makes the same drawing steps look pressed in; face and corner stay.
SShades Sunken(const SShades& raised) {
    return {raised.outerDark, raised.innerDark, raised.face, raised.corner, raised.innerLight, raised.outerLight};
}

struct SCorner {
    int h;
    int v;
};

// Needs at least one corner, and leaves the port's fore colour changed for the caller to restore.
void DrawLines(CGrafPort& port, RGBColor color, std::initializer_list<SCorner> corners) {
    port.SetForeColor(color);
    port.MoveTo(corners.begin()->h, corners.begin()->v);
    for (const SCorner& corner : std::span(corners).subspan(1))
        port.LineTo(corner.h, corner.v);
}

enum class ERidgeSide { kLit, kShaded };

/// A vertical ridge is a horizontal one with the axes exchanged.
void DrawRidges(CGrafPort& port, const Rect& area, bool vertical, ERidgeSide side, RGBColor color) {
    // Two less than the area, since the lit line starts one pixel in and both must fit: at width
    // 20, the shaded line covers 0 to 18 and the lit one 1 to 19.
    const int length = (vertical ? area.Height() : area.Width()) - 2;
    const int count = (vertical ? area.Width() : area.Height()) / kRidgeSpacing;
    const auto at = [&](int along, int across) {
        return vertical ? SCorner{area.left + across, area.top + along} : SCorner{area.left + along, area.top + across};
    };
    for (int ridge = 0; ridge < count; ++ridge) {
        const int across = ridge * kRidgeSpacing;
        if (side == ERidgeSide::kLit)
            DrawLines(port, color, {at(1, across + 1), at(1 + length, across + 1), at(1 + length, across)});
        else
            DrawLines(port, color, {at(0, across + 1), at(0, across), at(length, across)});
    }
}

void DrawGrips(CGrafPort& port, const Rect& frame, uint16_t grips, ERidgeSide side, RGBColor color) {
    const Rect area = Inset(frame, kBevelWidth, kBevelWidth);
    if (grips & CCustomView::kHorizontalGrips)
        DrawRidges(port, area, false, side, color);
    if (grips & CCustomView::kVerticalGrips)
        DrawRidges(port, area, true, side, color);
}

} // namespace

CCustomView::CCustomView() {
    UseSharedPatterns();
}

CCustomView::~CCustomView() {
    // Gives back as many uses as this view counted, which can be more than one.
    sharedPatternUses -= m_patternUses;
    if (sharedPatternUses == 0)
        sharedPatterns = {};
}

// Runs in the constructor and again in ReadDescription. A pattern that failed to load is tried
// again on each call, and a use is counted only if at least one is there.
void CCustomView::UseSharedPatterns() {
    int16_t id = kFirstPatternID;
    for (PixPatRef& pattern : sharedPatterns) {
        if (!pattern) {
            const CResourceScope resources;
            pattern = LoadPixPat(id);
        }
        ++id;
    }
    if (sharedPatterns[0] || sharedPatterns[1]) {
        ++sharedPatternUses;
        ++m_patternUses;
    }
}

void CCustomView::ReadDescription(CDescriptionTree& description) {
    const std::span elements(description.TakeFirstSubList());
    DAEThrowUnless(elements.data(), !elements.empty());
    DAEThrowIfFalse(elements.front().type == SDescriptionNode::EType::kCode);
    SetID(static_cast<FourCharCode>(elements.front().value));

    // After the id, the elements may come in any order; the last integer sets the colour.
    for (const SDescriptionNode& element : elements.subspan(1)) {
        if (element.type == SDescriptionNode::EType::kInteger) {
            m_colorIndex = static_cast<int16_t>(element.value);
            continue;
        }
        DAEThrowIfFalse(element.Is(EKeyword::kPlate) || element.Is(EKeyword::kInversePlate));
        m_plate = true;
        // An inverse plate is also a plate, and a plain plate keyword after it does not undo the
        // inversion.
        m_inverse = m_inverse || element.Is(EKeyword::kInversePlate);
    }
    UseSharedPatterns();
}

void CCustomView::SetPlate(bool plate, int16_t colorIndex, uint16_t grips) {
    m_plate = plate;
    m_colorIndex = colorIndex;
    m_grips = grips;
    Draw(nullptr);
}

int16_t CCustomView::GetShadeRamp() const {
    if (IsHilited())
        return kHilited;
    if (!IsHighlighted())
        return m_colorIndex;
    int16_t color = 0;
    int16_t value = 0;
    std::string text;
    GetHighlightInfo(&color, &value, &text);
    // A highlight colour outside the table falls back to the view's own.
    return color >= 0 && color < std::ssize(kRampOfHighlightColor) ? kRampOfHighlightColor[color] : m_colorIndex;
}

RGBColor CCustomView::GetBackColor() const {
    return m_plate ? GetShades(GetShadeRamp()).face : CPlugInView::GetBackColor();
}

PixPatRef CCustomView::GetBackPattern() const {
    // Index 0 is the grey plate's pattern, 1 that of the others. It follows the view's own colour,
    // not the highlight.
    return m_plate ? sharedPatterns[m_colorIndex != kGrey] : CPlugInView::GetBackPattern();
}

void CCustomView::EraseBackground(const Rect& rect) {
    if (m_plate)
        DrawPlate(rect);
    else
        CPlugInView::EraseBackground(Intersection(rect, GetFrame()));
}

// The order matters: the face goes first and the lines over it, with later lines overwriting
// earlier ones where they meet.
void CCustomView::DrawPlate(const Rect&) {
    // A view that joined an attached tree has no port of its own yet, but is drawn into its parent's.
    CGrafPort& port = *DAEThrowIfNull(CGrafPort::GetCurrent());
    const SShades& raised = GetShades(GetShadeRamp());
    const SShades shades = m_inverse ? Sunken(raised) : raised;
    const Rect frame = GetFrame();
    const auto [top, left, bottom, right] = frame;
    const RGBColor saved = port.GetForeColor();

    port.SetForeColor(shades.face);
    // A sunken face moves one pixel right and down, as the bool counts as 0 or 1.
    port.PaintRect(Shifted(MakeRect(top + 2, left + 2, bottom - 3, right - 3), m_inverse, m_inverse));
    DrawLines(port, shades.outerLight, {{left, bottom - 2}, {left, top}, {right - 2, top}});
    DrawGrips(port, frame, m_grips, ERidgeSide::kLit, shades.outerLight);
    DrawLines(port, shades.innerLight, {{left + 1, bottom - 3}, {left + 1, top + 1}, {right - 3, top + 1}});
    // The corner line joins lower left to upper right, by way of the lower right when raised and
    // the upper left when sunken. In a 20 by 20 frame at the origin the bend is (17, 17) or (2,
    // 2).
    const SCorner bend = m_inverse ? SCorner{left + 2, top + 2} : SCorner{right - 3, bottom - 3};
    DrawLines(port, shades.corner,
              {{left, bottom - 1}, {left + 2, bottom - 3}, bend, {right - 3, top + 2}, {right - 1, top}});
    DrawGrips(port, frame, m_grips, ERidgeSide::kShaded, shades.corner);
    DrawLines(port, shades.innerDark, {{left + 2, bottom - 2}, {right - 2, bottom - 2}, {right - 2, top + 2}});
    DrawLines(port, shades.outerDark, {{left + 1, bottom - 1}, {right - 1, bottom - 1}, {right - 1, top + 1}});
    // DrawLines and DrawGrips changed the fore colour, and the port may be the parent's.
    port.SetForeColor(saved);
}
