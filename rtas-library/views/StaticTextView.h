#pragma once

#include "rtas-library/views/CustomView.h"

/// A text in a box; it also lends a text editor its text, font and edit box.
class CStaticTextView : public CCustomView {
public:
    static constexpr size_t kMaxLength = 255;

    /// Justifications, as the port's text field has them.
    static constexpr int16_t kDefault = 0;
    static constexpr int16_t kCenter = 1;
    static constexpr int16_t kFlushRight = -1;
    static constexpr int16_t kFlushLeft = -2;

    RGBColor GetForeColor() const override;

    /// Reads justification keywords and texts, which are joined.
    void ReadDescription(CDescriptionTree& description) override;

    virtual int16_t GetTextFont() const { return 3; }
    virtual int16_t GetTextSize() const { return 9; }
    virtual int16_t GetTextFace() const { return 0; }

    /// One line high, centred in the rectangle less its inset.
    virtual Rect GetEditRect(const Rect& rect) const;

    /// What the user last copied; empty when nothing was.
    virtual std::string PasteText() const;
    virtual void DrawTextContent();
    virtual void DrawTextInRect(std::string_view text, const Rect& rect, int16_t justification);

    /// Redraws when the text changes. Texts are cut to `kMaxLength`.
    void SetText(const std::string& text);
    void SetTextString(std::string_view text) { SetText(std::string(text.substr(0, kMaxLength))); }
    const std::string& GetText() const { return m_text; }
    int16_t GetJustification() const { return m_justification; }

protected:
    void DrawSelf(const Rect& rect) override;

private:
    std::string m_text;
    int16_t m_justification = kDefault;
};

/// The text colour of a static text and of a dial: a shade of the host's highlight while hilited, else one for the
/// colour index, else `otherwise`.
RGBColor StaticTextHighlightColor(const CCustomView& view, RGBColor otherwise);
