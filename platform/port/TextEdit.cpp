/*
 * Keeps a line of text with a selection and draws both into a port. Keys and clicks change the
 * text and the offsets without drawing, so the caller follows them with Update; Idle redraws by
 * itself when the caret blinks. The selection runs from m_start to m_end, with m_start <= m_end <=
 * the text's length, and is a caret when the two are equal.
 */
#include "platform/port/TextEdit.h"

#include "platform/port/Ticks.h"

#include <algorithm>

namespace Quarx::Platform::Port {
namespace {

constexpr uint32_t kCaretBlinkTicks = 32;

} // namespace

CTextEdit::CTextEdit(CGrafPort& port, const Rect& destination, const Rect& view)
    : m_port(port), m_destination(destination), m_view(view), m_font(port.GetTextFont()), m_size(port.GetTextSize()),
      m_face(port.GetTextFace()), m_foreColor(port.GetForeColor()), m_backColor(port.GetBackColor()) {
}

void CTextEdit::SetText(std::string text) {
    m_text = std::move(text);
    m_start = m_end = m_text.size();
}

void CTextEdit::SetSelection(size_t start, size_t end) {
    m_start = std::min(start, m_text.size());
    // The end is held between the start and the text's length: 5 to 2 becomes a caret at 5.
    m_end = std::clamp(end, m_start, m_text.size());
}

void CTextEdit::Key(char character) {
    switch (character) {
    case kLeftArrow:
        // With a selection, an arrow goes to that side's end without a further step: from 2 to 5,
        // left gives 2 and right gives 5.
        m_start = m_end = m_start == m_end && m_start > 0 ? m_start - 1 : m_start;
        return;
    case kRightArrow:
        m_start = m_end = m_start == m_end && m_end < m_text.size() ? m_end + 1 : m_end;
        return;
    case kBackspace:
        // A caret first takes in the character before it, so that one erase serves both cases; at
        // offset 0 nothing is erased.
        if (m_start == m_end && m_start > 0)
            --m_start;
        m_text.erase(m_start, m_end - m_start);
        m_end = m_start;
        return;
    default:
        m_text.replace(m_start, m_end - m_start, 1, character);
        m_start = m_end = m_start + 1;
    }
}

int CTextEdit::TextLeft() const {
    const int room = m_destination.Width() - m_port.TextWidth(m_text);
    if (m_justification == kFlushRight)
        return m_destination.left + room;
    if (m_justification == kCenter)
        return m_destination.left + room / 2;
    return m_destination.left;
}

size_t CTextEdit::OffsetAt(int h) const {
    const int left = TextLeft();
    for (size_t offset = 0; offset < m_text.size(); ++offset) {
        const int before = m_port.TextWidth(std::string_view(m_text).substr(0, offset));
        const int after = m_port.TextWidth(std::string_view(m_text).substr(0, offset + 1));
        // The middle of a character decides: with characters 10 wide from 0, h 4 gives offset 0
        // and h 6 gives offset 1.
        if (h < left + (before + after) / 2)
            return offset;
    }
    return m_text.size();
}

void CTextEdit::Click(Point point, bool extend) {
    const size_t offset = OffsetAt(point.h);
    if (!extend) {
        m_start = m_end = offset;
        return;
    }
    m_start = std::min(m_start, offset);
    m_end = std::max(m_end, offset);
}

// Shows the caret from the start of a blink period; it appears on the port with the next Update.
void CTextEdit::Activate() {
    m_active = true;
    m_caretShown = true;
    m_caretTime = TickCount();
}

void CTextEdit::Deactivate() {
    m_active = false;
    m_caretShown = false;
}

void CTextEdit::Idle() {
    // The unsigned difference stays right when the tick count wraps round to 0.
    if (!m_active || TickCount() - m_caretTime < kCaretBlinkTicks)
        return;
    m_caretTime = TickCount();
    m_caretShown = !m_caretShown;
    Update(m_view);
}

void CTextEdit::Update(const Rect& rect) {
    const Rect area = Intersection(rect, m_view);
    if (area.IsEmpty())
        return;
    const CPortStateScope saved(m_port);
    m_port.SetClip(m_port.GetClip().IntersectedWith(area));
    m_port.SetTextFont(m_font);
    m_port.SetTextSize(m_size);
    m_port.SetTextFace(m_face);
    m_port.SetForeColor(m_foreColor);
    m_port.SetBackColor(m_backColor);
    // A back pattern left on the port must not take the place of the field's plain back colour in
    // the erase.
    m_port.SetBackPattern(nullptr);
    // Must come before the inversions in DrawSelection, which would otherwise undo those of the
    // last drawing. The clip keeps the erase inside the asked part.
    m_port.EraseRect(m_view);
    const SFontInfo info = m_port.GetFontInfo();
    m_port.MoveTo(TextLeft(), m_destination.top + info.ascent);
    m_port.DrawText(m_text);
    DrawSelection();
}

void CTextEdit::DrawSelection() {
    const int left = TextLeft();
    const int from = left + m_port.TextWidth(std::string_view(m_text).substr(0, m_start));
    const int to = left + m_port.TextWidth(std::string_view(m_text).substr(0, m_end));
    const int bottom = m_destination.top + m_port.GetFontInfo().LineHeight();
    if (m_start != m_end) {
        // An inactive field keeps its selection but does not show it.
        if (m_active)
            m_port.InvertRect(MakeRect(m_destination.top, from, bottom, to));
    } else if (m_caretShown) {
        m_port.InvertRect(MakeRect(m_destination.top, from, bottom, from + 1));
    }
}

} // namespace Quarx::Platform::Port
