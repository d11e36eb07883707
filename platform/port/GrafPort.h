#pragma once

#include "platform/port/PixPat.h"
#include "platform/port/Region.h"

#include <span>
#include <string_view>

namespace Quarx::Platform::Port {

/// Of the current font of a port.
struct SFontInfo {
    int ascent = 0;
    int descent = 0;
    int leading = 0;

    int LineHeight() const { return ascent + descent + leading; }
};

/// The host's window behind a port. Window coordinates count from the top-left pixel of its content.
class IPortWindow {
public:
    virtual ~IPortWindow() = default;

    /// The window as the window layer knows it, for an editor to lie over; null when it is on no screen.
    virtual void* GetNativeWindow() = 0;

    /// Where the content's top-left pixel is on the screen.
    virtual Point GetScreenPosition() = 0;

    /// Asks for a later redraw.
    virtual void Invalidate(const Rect& windowRect) = 0;

    /// Whether the button that began the click is still down. Tracking loops ask once a turn.
    virtual bool IsMouseStillDown() = 0;
    virtual Point GetMousePosition() = 0;
};

/// [main] The pixels of a host window, and the state that drawing into them uses.
/// Coordinates are local: the top-left pixel is at the origin.
class CGrafPort {
public:
    /// The only transfer mode that there is: drawing replaces what was there.
    static constexpr int16_t kPatternCopy = 8;

    /// White at first. The window, when given, must outlive the port.
    CGrafPort(int width, int height, IPortWindow* window = nullptr);
    ~CGrafPort();
    CGrafPort(const CGrafPort&) = delete;
    CGrafPort& operator=(const CGrafPort&) = delete;

    /// The port that views draw into; may be null.
    static CGrafPort* GetCurrent();
    static void SetCurrent(CGrafPort* port);

    IPortWindow* GetWindow() const { return m_window; }
    Rect GetBounds() const;
    void SetOrigin(Point origin) { m_origin = origin; }

    /// Clears the pixels.
    void Resize(int width, int height);

    Rect LocalToGlobal(const Rect& rect) const;
    Rect GlobalToLocal(const Rect& rect) const;

    void Invalidate(const Rect& rect);
    bool StillDown();
    Point GetMouse();

    const CRegion& GetClip() const { return m_clip; }
    void SetClip(CRegion clip) { m_clip = std::move(clip); }
    RGBColor GetForeColor() const { return m_foreColor; }
    void SetForeColor(RGBColor color) { m_foreColor = color; }
    RGBColor GetBackColor() const { return m_backColor; }
    void SetBackColor(RGBColor color) { m_backColor = color; }
    void SetPenMode(int16_t mode) { m_penMode = mode; }
    int16_t GetTextMode() const { return m_textMode; }
    void SetTextMode(int16_t mode) { m_textMode = mode; }

    // Text: a font number, a size in pixels and a face of `kBold` and kin.

    static constexpr int16_t kBold = 1;
    int16_t GetTextFont() const { return m_textFont; }
    void SetTextFont(int16_t font) { m_textFont = font; }
    int16_t GetTextSize() const { return m_textSize; }
    void SetTextSize(int16_t size) { m_textSize = size; }
    int16_t GetTextFace() const { return m_textFace; }
    void SetTextFace(int16_t face) { m_textFace = face; }

    /// Of the current font, in whole pixels.
    SFontInfo GetFontInfo() const;
    int TextWidth(std::string_view text) const;

    /// Draws in the foreground colour from the pen, on its baseline, and moves the pen past the text.
    void DrawText(std::string_view text);

    /// Wraps the text at spaces into the rectangle; `justification` is that of `CTextEdit`.
    void TextBox(std::string_view text, const Rect& rect, int16_t justification);

    /// Null is the plain pattern, which erases in the background colour.
    const PixPatRef& GetBackPattern() const { return m_backPattern; }
    void SetBackPattern(PixPatRef pattern) { m_backPattern = std::move(pattern); }

    void PaintRect(const Rect& rect);
    void EraseRect(const Rect& rect);

    /// Along the inside of the rectangle, as wide as the pen.
    void FrameRect(const Rect& rect);
    void PaintOval(const Rect& rect);
    void EraseOval(const Rect& rect);
    void FrameOval(const Rect& rect);

    /// Fills the polygon through the points in the foreground colour.
    void PaintPolygon(std::span<const Point> points);

    /// Exchanges black and white, and every colour with its opposite.
    void InvertRect(const Rect& rect);

    /// Moves the pixels of the rectangle that the clip allows, erases what they uncover and adds that to `uncovered`.
    void ScrollRect(const Rect& rect, int dh, int dv, CRegion* uncovered);

    /// Scaled into the rectangle.
    void DrawPicture(const SPixPat& picture, const Rect& rect);

    void PenSize(int width, int height) { m_penSize = MakePoint(std::max(width, 1), std::max(height, 1)); }
    Point GetPenSize() const { return m_penSize; }
    void PenNormal() { PenSize(1, 1); }

    /// The pen hangs below and to the right of its point; a line covers both of its ends.
    void MoveTo(int h, int v) { m_pen = MakePoint(h, v); }
    void Move(int dh, int dv) { MoveTo(m_pen.h + dh, m_pen.v + dv); }
    void LineTo(int h, int v);
    void Line(int dh, int dv) { LineTo(m_pen.h + dh, m_pen.v + dv); }

    /// Black outside the bounds.
    RGBColor GetPixel(Point point) const;

    /// 0xFFRRGGBB, top row first.
    const std::vector<uint32_t>& GetPixels() const { return m_pixels; }

private:
    class CPainter;

    Point GetGlobalOffset() const;
    void FillOval(const Rect& rect, bool erase);

    IPortWindow* m_window;
    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_pixels;
    Point m_origin;
    Point m_pen;
    CRegion m_clip;
    RGBColor m_foreColor = kBlack;
    RGBColor m_backColor = kWhite;
    PixPatRef m_backPattern;
    int16_t m_penMode = kPatternCopy;
    int16_t m_textMode = kPatternCopy;
    int16_t m_textFont = 0;
    int16_t m_textSize = 12;
    int16_t m_textFace = 0;
    Point m_penSize = {1, 1};
};

using GrafPtr = CGrafPort*;

/// Puts the port's colours, background pattern, pen size, text settings and clip back as they were.
class CPortStateScope {
public:
    explicit CPortStateScope(CGrafPort& port);
    ~CPortStateScope();
    CPortStateScope(const CPortStateScope&) = delete;
    CPortStateScope& operator=(const CPortStateScope&) = delete;

private:
    CGrafPort& m_port;
    RGBColor m_foreColor;
    RGBColor m_backColor;
    PixPatRef m_backPattern;
    Point m_penSize;
    int16_t m_textFont;
    int16_t m_textSize;
    int16_t m_textFace;
    int16_t m_textMode;
    CRegion m_clip;
};

} // namespace Quarx::Platform::Port
