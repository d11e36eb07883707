/*
 * Keeps a short text with its justification, reads both from a description and draws them in the
 * current port. Drawing runs from erasing the background, through setting colours and font on the
 * port, to fitting the text into the frame, so the fitting step relies on the port being set up
 * already. The colour is worked out anew at each drawing from the highlight and enabled state. A
 * changed text is redrawn through the parent.
 */
#include "rtas-library/views/StaticTextView.h"

#include "platform/port/Scrap.h"
#include "rtas-library/DAEError.h"
#include "rtas-library/views/DescriptionTree.h"

#include <utility>

namespace {

constexpr RGBColor kHighlightShades[] = {
    {0xFFFF, 0x3333, 0x3333}, {0x3333, 0x6666, 0x9999}, {0x3333, 0x6666, 0x3333}, {0x6666, 0x6666, 0x0000}};
constexpr RGBColor kLightGreyText = {0x0000, 0x0000, 0xAAAA};
constexpr int16_t kOrMode = 1;
constexpr int kTextInset = 3;
constexpr int kEditLineHeight = 11;

} // namespace

RGBColor CStaticTextView::GetForeColor() const {
    return StaticTextHighlightColor(*this, CCustomView::GetForeColor());
}

// An active highlight wins over the view's colour index. A highlight colour outside the table,
// such as -1 or 4, returns the fallback at once, without trying the colour index.
RGBColor StaticTextHighlightColor(const CCustomView& view, RGBColor otherwise) {
    const bool parentEnabled = !view.GetParent() || view.GetParent()->IsEnabled();
    if (parentEnabled && view.IsHighlighted() && view.IsHilited()) {
        int16_t color = 0;
        int16_t value = 0;
        std::string text;
        view.GetHighlightInfo(&color, &value, &text);
        return color >= 0 && color < std::ssize(kHighlightShades) ? kHighlightShades[color] : otherwise;
    }
    if (view.GetColorIndex() == CCustomView::kHilited)
        return CPlugInView::kHiliteColor;
    if (view.GetColorIndex() == CCustomView::kLightGrey)
        return kLightGreyText;
    return otherwise;
}

void CStaticTextView::ReadDescription(CDescriptionTree& description) {
    // The base class takes its own elements first; the sub-list taken below is the one after them.
    CCustomView::ReadDescription(description);
    m_justification = kDefault;
    m_text.clear();
    for (const SDescriptionNode& element : description.TakeSubList()) {
        if (element.type == SDescriptionNode::EType::kString) {
            // Several strings join into one text, cut to the maximum after each. Of several
            // keywords the last one counts.
            m_text = (m_text + element.text).substr(0, kMaxLength);
            continue;
        }
        DAEThrowIfFalse(element.type == SDescriptionNode::EType::kKeyword);
        switch (static_cast<EKeyword>(element.value)) {
        case EKeyword::kLeft:
            m_justification = kFlushLeft;
            break;
        case EKeyword::kRight:
            m_justification = kFlushRight;
            break;
        case EKeyword::kCenter:
            m_justification = kCenter;
            break;
        case EKeyword::kDefault:
            m_justification = kDefault;
            break;
        default:
            throw CDAEError(kErrorCheckFailed);
        }
    }
}

// Centres a box for one line and then raises its top by 2. For a rectangle from 0 to 30 the box is
// first 3 to 27; it moves down 13 / 2 + 1 = 7 to become 10 to 21, and ends as 8 to 21.
Rect CStaticTextView::GetEditRect(const Rect& rect) const {
    Rect box = MakeRect(rect.top + 3, rect.left + 1, rect.bottom - 3, rect.right - 3);
    if (box.Height() > kEditLineHeight) {
        const int down = (box.Height() - kEditLineHeight) / 2 + 1;
        box.top = static_cast<int16_t>(box.top + down);
        box.bottom = static_cast<int16_t>(box.top + kEditLineHeight);
    }
    box.top = static_cast<int16_t>(box.top - 2);
    return box;
}

std::string CStaticTextView::PasteText() const {
    // A scrap without text gives an empty string.
    return Quarx::Platform::Port::GetScrapText().value_or("").substr(0, kMaxLength);
}

void CStaticTextView::DrawSelf(const Rect& rect) {
    EraseBackground(rect);
    DrawTextContent();
}

void CStaticTextView::DrawTextContent() {
    CGrafPort* port = CGrafPort::GetCurrent();
    if (!port)
        return;
    const Rect box = Inset(GetFrame(), kTextInset, kTextInset);
    const Quarx::Platform::Port::CPortStateScope saved(*port);
    port->SetBackColor(GetBackColor());
    port->SetForeColor(GetForeColor());
    port->SetTextFont(GetTextFont());
    port->SetTextSize(GetTextSize());
    port->SetTextFace(GetTextFace());
    // This mode adds glyph pixels to what is there, so old text must be erased beforehand.
    port->SetTextMode(kOrMode);
    DrawTextInRect(m_text, box, m_justification);
}

// Needs a current port with its font already set, and throws without one. With a line height of
// 12, a rectangle 12 or more high gets the full text box, one of 10 or 11 gets a single line, and
// a lower one gets nothing.
void CStaticTextView::DrawTextInRect(std::string_view text, const Rect& rect, int16_t justification) {
    CGrafPort& port = *DAEThrowIfNull(CGrafPort::GetCurrent());
    const Quarx::Platform::Port::SFontInfo font = port.GetFontInfo();
    const int lineHeight = font.LineHeight();
    if (rect.Height() >= lineHeight) {
        port.TextBox(text, rect, justification);
        return;
    }
    if (rect.Height() + 2 < lineHeight)
        return;
    // The line starts 2 above the rectangle to gain the missing height: for a top of 20 and a line
    // height of 12 it spans 18 to 30.
    const Rect line = MakeRect(rect.top - 2, rect.left, rect.top - 2 + lineHeight, rect.right);
    // Only the first line is shown; without a line break the whole text is taken.
    std::string_view shown = text.substr(0, text.find_first_of("\r\n"));
    while (!shown.empty() && port.TextWidth(shown) > rect.Width())
        shown.remove_suffix(1);
    if (shown.empty())
        return;
    // With 20 pixels to spare, right justification starts 20 further in, centring 10, and any
    // other value at the left edge.
    const int room = rect.Width() - port.TextWidth(shown);
    const int left = justification == kFlushRight ? rect.left + room
                     : justification == kCenter   ? rect.left + room / 2
                                                  : rect.left;
    port.EraseRect(line);
    // A glyph that reaches past its advance would stay behind when the text changes.
    const Quarx::Platform::Port::CPortStateScope saved(port);
    // Intersecting keeps the clip already in force, so drawing can't spread beyond it.
    port.SetClip(port.GetClip().IntersectedWith(line));
    port.MoveTo(left, line.bottom - font.descent);
    port.DrawText(shown);
}

void CStaticTextView::SetText(const std::string& text) {
    // Cutting comes before comparing, so a text that differs only past the maximum causes no
    // redraw.
    const std::string cut = text.substr(0, kMaxLength);
    if (cut == m_text)
        return;
    m_text = cut;
    // Without a port the text is just kept for the next drawing.
    if (!GetPort())
        return;
    const CFocusScope focus(*this);
    if (GetParent()) {
        const Rect frame = GetFrame();
        GetParent()->Draw(&frame);
    }
}
