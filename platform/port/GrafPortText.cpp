// The text of `CGrafPort`, drawn through the graphics layer.

#include "platform/graphics/DrawContext.h"
#include "platform/graphics/NativeFont.h"
#include "platform/graphics/TextLine.h"
#include "platform/port/GrafPort.h"

#include <cmath>
#include <string>

namespace Quarx::Platform::Port {
namespace {

/// Every font number maps to one family; the tests pin its glyphs.
constexpr const char* kFamily = "DejaVu Sans";

// A size of 0 or less becomes 12. Bold is derived from the plain font, so that one is made in
// either case. The result can be null, and the callers then measure nothing and draw nothing.
TCountedPtr<CNativeFont> MakeFont(int16_t size, int16_t face) {
    TCountedPtr<CNativeFont> plain(CNativeFont::Create(kFamily, size > 0 ? size : 12));
    if (!plain || !(face & CGrafPort::kBold))
        return plain;
    return TCountedPtr<CNativeFont>(plain->CreateWithTraits(true, false));
}

// A string view need not end with a zero, so the text is copied into a string, which lives until
// Create has returned.
std::unique_ptr<CTextLine> MakeLine(std::string_view text, int16_t size, int16_t face) {
    const TCountedPtr<CNativeFont> font = MakeFont(size, face);
    return font ? CTextLine::Create(std::string(text).c_str(), *font, false) : nullptr;
}

} // namespace

SFontInfo CGrafPort::GetFontInfo() const {
    const std::unique_ptr<CTextLine> line = MakeLine("Xg", m_textSize, m_textFace);
    if (!line)
        return {};
    const SLineBounds bounds = line->GetBounds();
    // Rounded up to whole pixels, so that lines stacked by these numbers do not overlap by a
    // fraction: 11.1 and 2.8 give 12 and 3.
    return {static_cast<int>(std::ceil(bounds.ascent)), static_cast<int>(std::ceil(bounds.descent)), 0};
}

// Rounds to the nearest pixel, as DrawText does when it moves the pen, so that measuring and
// drawing agree: 41.6 gives 42.
int CGrafPort::TextWidth(std::string_view text) const {
    const std::unique_ptr<CTextLine> line = text.empty() ? nullptr : MakeLine(text, m_textSize, m_textFace);
    return line ? static_cast<int>(std::lround(line->GetBounds().width)) : 0;
}

void CGrafPort::DrawText(std::string_view text) {
    const std::unique_ptr<CTextLine> line = text.empty() ? nullptr : MakeLine(text, m_textSize, m_textFace);
    if (!line)
        return;
    // The context draws straight into the port's own pixels, so nothing is copied back; rows
    // follow each other without padding.
    const SPixelBuffer pixels = {reinterpret_cast<uint8_t*>(m_pixels.data()), m_width, m_height,
                                 static_cast<size_t>(m_width) * sizeof(uint32_t), EPixelFormat::Argb32};
    const TCountedPtr<CDrawContext> context(CDrawContext::CreateForBitmap(pixels));
    if (context) {
        constexpr double kFull = UINT16_MAX;
        const SDrawColor color = {m_foreColor.red / kFull, m_foreColor.green / kFull, m_foreColor.blue / kFull};
        // Glyphs cover whole pixels, as shapes do, so that text drawn again over itself stays as it was.
        context->SetAntialias(false);
        context->FlipVertically(m_height);
        // Local coordinates count from the origin: with an origin of h 10, a pen at h 25 lands in
        // column 15.
        context->Translate(-m_origin.h, -m_origin.v);
        for (const Rect& rect : m_clip.GetRects()) {
            const Rect part = Intersection(rect, GetBounds());
            if (part.IsEmpty())
                continue;
            // Saved for each rectangle, so that the clip of one pass does not carry over into the
            // next.
            context->SaveState();
            context->ClipToRect({static_cast<double>(part.left), static_cast<double>(part.top),
                                 static_cast<double>(part.Width()), static_cast<double>(part.Height())});
            context->DrawTextLine(*line, {static_cast<double>(m_pen.h), static_cast<double>(m_pen.v)}, color);
            context->RestoreState();
        }
    }
    // The pen advances even when the clip hid the text or no context could be made.
    Move(static_cast<int>(std::lround(line->GetBounds().width)), 0);
}

void CGrafPort::TextBox(std::string_view text, const Rect& rect, int16_t justification) {
    const SFontInfo font = GetFontInfo();
    const int lineHeight = std::max(font.LineHeight(), 1);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        // Drops words from the end until the line fits. A single word wider than the rectangle has
        // no space to cut at and stays whole.
        while (TextWidth(line) > rect.Width()) {
            const size_t space = line.find_last_of(' ');
            if (space == std::string_view::npos || space == 0)
                break;
            line = line.substr(0, space);
        }
        lines.push_back(line);
        // The extra 1 swallows the space or line break at the cut: "ab cd" cut to "ab" removes 3
        // characters and leaves "cd".
        const size_t next = line.size() < text.size() ? line.size() + 1 : text.size();
        text.remove_prefix(std::min(next, text.size()));
    }
    EraseRect(rect);
    int top = rect.top;
    for (std::string_view line : lines) {
        // Only whole lines are drawn: with lines of 12, a rectangle 30 high takes two.
        if (top + lineHeight > rect.bottom)
            break;
        const int room = rect.Width() - TextWidth(line);
        // With 60 pixels of room, -1 shifts the line by 60 and 1 by 30; other values leave it at
        // the left edge.
        const int left = justification == -1 ? rect.left + room : justification == 1 ? rect.left + room / 2 : rect.left;
        MoveTo(left, top + font.ascent);
        DrawText(line);
        top += lineHeight;
    }
}

} // namespace Quarx::Platform::Port
