#include "graphics/drawers/TextDrawer.h"

#include "foundation/text/Abbreviation.h"
#include "graphics/GraphicsBounds.h"
#include "graphics/fonts/SharedFont.h"
#include "graphics/surfaces/DrawSurface.h"

#include <algorithm>
#include <bit>
#include <string_view>

namespace Quarx::Graphics {

namespace {

constexpr const char* kEllipsis = "...";

/// The longest start of the text that has at most `length` bytes and does not end inside a UTF-8 sequence.
std::string CutAtCharacter(std::string text, size_t length) {
    text.resize(std::min(text.size(), length));
    for (size_t tail = 1; tail <= text.size(); ++tail) {
        // The leading ones of a byte are 1 inside a sequence, and the sequence's length at its start.
        const auto ones = static_cast<size_t>(std::countl_one(static_cast<unsigned char>(text[text.size() - tail])));
        if (ones == 1)
            continue;
        if (ones > tail)
            text.resize(text.size() - tail);
        break;
    }
    return text;
}

bool IsInsideCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

/// The part of a line that a label can show. The system shapes a line at some microseconds and a hundred bytes of
/// memory for each of its bytes, while a box as wide as an editor may be shows far fewer. The part kept is where the
/// alignment puts what the box shows, the start, the middle or the end, cut at characters.
std::string_view TakeShownPart(const char* value, Core::Align::EHAlign alignment) {
    const std::string_view text = value ? value : "";
    if (text.size() <= kMaxDrawnTextLength)
        return text;
    const std::size_t spare = text.size() - kMaxDrawnTextLength;
    std::size_t start = alignment == Core::Align::kLeft ? 0 : alignment == Core::Align::kRight ? spare : spare / 2;
    std::size_t end = start + kMaxDrawnTextLength;
    while (start < end && IsInsideCharacter(text[start]))
        ++start;
    while (end > start && end < text.size() && IsInsideCharacter(text[end]))
        --end;
    return text.substr(start, end - start);
}

std::string Shorten(const std::string& text, size_t length, int fitMode) {
    if (fitMode != kTextFitAbbreviate)
        return CutAtCharacter(text, length);
    return CutAtCharacter(CoreUtilities::AbbreviateText(text.c_str(), static_cast<int>(length), true).c_str(), length);
}

} // namespace

CTextDrawer::CTextDrawer(const Core::TIConstValue<const char*>& source)
    : m_source(source), m_font(GetDefaultSharedFont().Clone()),
      m_textConnection(source.GetValueChangedEvent(), [this] { OnContentChanged(); }) {
    Refit();
}

void CTextDrawer::SetFont(const IFont& font) {
    m_font.reset(font.Clone());
    OnContentChanged();
}

void CTextDrawer::SetTextFormat(const CTextFormat& format) {
    m_format = format;
    OnContentChanged();
}

void CTextDrawer::SetAutoSize(bool width, bool height) {
    if (width == m_autoWidth && height == m_autoHeight)
        return;
    m_autoWidth = width;
    m_autoHeight = height;
    Refit();
}

void CTextDrawer::OnContentChanged() {
    Invalidate();
    Refit();
}

void CTextDrawer::Refit() {
    if (!m_autoWidth && !m_autoHeight)
        return;
    const Core::C2DSize current = GetSize();
    const Core::C2DSize needed = ComputeTextSize(m_autoWidth ? 0 : current.width);
    SetSize({m_autoWidth ? needed.width : current.width, m_autoHeight ? needed.height : current.height});
}

Core::C2DSize CTextDrawer::ComputeTextSize(int maxWidth, IDrawSurface* surface) const {
    const std::string shown(TakeShownPart(m_source.GetValue(), m_format.horizontalAlignment));
    return ComputeTextExtentEx(shown.c_str(), m_format, maxWidth, m_font.get(), surface);
}

void CTextDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion*) {
    const CSurfaceStateSaver saver(surface);
    surface.SetPenColor(m_textColor);
    surface.SetTransparentText(m_transparent);
    surface.SetFont(*m_font);
    if (!m_transparent) {
        surface.SetFillColor(m_backgroundColor);
        surface.FillRectangle(GetBox());
    }
    surface.DrawRotatedText(FitText(surface).c_str(), GetBox(), m_format);
}

std::string CTextDrawer::FitText(const IDrawSurface& surface) const {
    const bool fitted = m_fitMode >= kTextFitTruncate && m_fitMode <= kTextFitAbbreviate;
    // A fitted text keeps its start whatever the alignment.
    const std::string whole(
        TakeShownPart(m_source.GetValue(), fitted ? Core::Align::kLeft : m_format.horizontalAlignment));
    if (!fitted)
        return whole;
    const int width = GetSize().width;
    if (surface.GetTextExtent(whole.c_str()).width <= width)
        return whole;
    const auto candidate = [&](size_t length) {
        std::string kept = Shorten(whole, length, m_fitMode);
        return m_fitMode == kTextFitEllipsis ? kept + kEllipsis : kept;
    };
    // A shorter cut is never wider, so the longest that fits is found by halving: a text of a million bytes costs
    // some twenty measurements. The empty cut is taken when nothing fits.
    size_t fits = 0;
    size_t tooWide = whole.size();
    while (tooWide - fits > 1) {
        const size_t middle = fits + (tooWide - fits) / 2;
        (surface.GetTextExtent(candidate(middle).c_str()).width <= width ? fits : tooWide) = middle;
    }
    return candidate(fits);
}

} // namespace Quarx::Graphics
