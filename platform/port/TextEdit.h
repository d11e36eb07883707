#pragma once

#include "platform/port/GrafPort.h"

#include <memory>
#include <string>

namespace Quarx::Platform::Port {

/// [main] A field of one line that the user types into, drawn into a port in its font at the time it was made.
class CTextEdit {
public:
    /// Justifications, also those of `CGrafPort::TextBox`.
    static constexpr int16_t kDefault = 0;
    static constexpr int16_t kCenter = 1;
    static constexpr int16_t kFlushRight = -1;
    static constexpr int16_t kFlushLeft = -2;

    static constexpr char kBackspace = 8;
    static constexpr char kLeftArrow = 28;
    static constexpr char kRightArrow = 29;

    CTextEdit(CGrafPort& port, const Rect& destination, const Rect& view);

    void SetText(std::string text);
    const std::string& GetText() const { return m_text; }
    void SetSelection(size_t start, size_t end);
    size_t GetSelectionStart() const { return m_start; }
    size_t GetSelectionEnd() const { return m_end; }
    void SetJustification(int16_t justification) { m_justification = justification; }

    /// Replaces the selection; backspace and the left and right arrows edit as usual.
    void Key(char character);

    /// Puts the caret at the point, or with `extend` stretches the selection to it.
    void Click(Point point, bool extend);

    void Activate();
    void Deactivate();

    /// Blinks the caret.
    void Idle();

    /// Draws the part of the field in the rectangle into the port, in the port's colours when the field was made.
    void Update(const Rect& rect);

private:
    int TextLeft() const;
    size_t OffsetAt(int h) const;
    void DrawSelection();

    CGrafPort& m_port;
    Rect m_destination;
    Rect m_view;
    int16_t m_font;
    int16_t m_size;
    int16_t m_face;
    RGBColor m_foreColor = kBlack;
    RGBColor m_backColor = kWhite;
    std::string m_text;
    size_t m_start = 0;
    size_t m_end = 0;
    int16_t m_justification = kDefault;
    bool m_active = false;
    bool m_caretShown = false;
    uint32_t m_caretTime = 0;
};

} // namespace Quarx::Platform::Port
