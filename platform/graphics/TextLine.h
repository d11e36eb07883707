#pragma once

#include <memory>

struct _cairo;
struct _PangoLayout;

namespace Quarx::Platform {

class CNativeFont;

/// The room that a line takes, in points, measured from its baseline.
struct SLineBounds {
    double width = 0;
    double ascent = 0;
    double descent = 0;
};

/// [main] A text shaped as a single line; line breaks in it count as spaces.
class CTextLine {
public:
    /// Null when the text is null or not UTF-8.
    static std::unique_ptr<CTextLine> Create(const char* text, const CNativeFont& font, bool underline);

    CTextLine(const CTextLine&) = delete;
    CTextLine& operator=(const CTextLine&) = delete;
    ~CTextLine();

    SLineBounds GetBounds() const;

    /// The height of what the glyphs really cover.
    double GetInkHeight() const;

private:
    friend class CDrawContext;

    explicit CTextLine(_PangoLayout* layout) : m_layout(layout) {}

    /// Draws with the baseline starting at the origin of a space whose y grows downward.
    void Show(_cairo* cairo, bool antialias) const;

    _PangoLayout* m_layout;
};

} // namespace Quarx::Platform
