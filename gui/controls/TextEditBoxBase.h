#pragma once

#include "datamodel/CaptureValue.h"
#include "foundation/core/Connection.h"
#include "foundation/geometry/RGBColor.h"
#include "gui/Widget.h"

namespace Quarx::Graphics {
class IFont;
}

namespace Quarx::Platform {
class CTextField;
}

namespace Quarx::GUI::Widgets {

/// [main] A one-line text field that shows a text source and writes the user's edits to it, each edit in one gesture.
class CTextEditBoxBase : public CWidget {
public:
    using TextSource = DataModel::TICaptureValue<const char*>;

    /// The source must outlive the box.
    explicit CTextEditBoxBase(TextSource* textSource);
    /// Ends the gesture of an unfinished edit, and drops what was not yet written.
    ~CTextEditBoxBase() override;

    TextSource* GetTextSource() const { return m_textSource; }
    /// Both concern the field and not the source. Null without a view.
    const char* GetText() const;
    void SetText(const char* text);
    /// Takes the focus and selects everything.
    void SelectText();
    /// Puts the source's text back in place of what was typed and not yet written.
    void DiscardChanges();

    /// On, as at first, every keystroke is written; off, the text is written when the edit ends.
    bool SetChangeOnType(bool changeOnType) { return m_changeOnType = changeOnType; }
    /// Fired when Return is released in the field.
    Core::IEventProvider& GetReturnEvent() { return m_returnEvent; }

    /// Lost without a view; the other settings are kept for the view to come.
    void SetEditable(bool editable);
    void SetBordered(bool bordered);
    void SetTextColor(const Graphics::CRGBColor& color);
    void SetBackgroundColor(const Graphics::CRGBColor& color);
    /// Kept only: this platform draws one background, edited or not.
    void SetEditBackgroundColor(const Graphics::CRGBColor& color) { m_editBackgroundColor = color; }
    const Graphics::CRGBColor& GetEditBackgroundColor() const { return m_editBackgroundColor; }
    /// Keeps a copy.
    void SetFont(const Graphics::IFont& font);
    /// That copy, or the field's own font; null when there is neither. It stays the box's.
    Graphics::IFont* GetFont();

    /// Also brings the field's text in line with the source.
    void Invalidate() override;

protected:
    bool DoCreateForWidget(IWidget& parent) override;
    NativeClassHandle SetUpNativeViewClass(NativeClassHandle baseClass, const char* uniqueName) override;
    void UnlinkFromView() override;
    void HandleNativeEvent(const Private::COSXNativeNSEvent& event) override;

private:
    template <void (CTextEditBoxBase::*Handler)()>
    static void OnTextMessage(NativeObjectHandle view, NativeSelector selector, NativeObjectHandle argument);
    static bool PerformKeyEquivalent(NativeObjectHandle view, NativeSelector, NativeObjectHandle argument);

    Platform::CTextField* GetField() const;
    void ApplyLook();
    void OnEditBegan();
    void OnEditChanged();
    void OnEditEnded();
    void WriteText();
    void EndGesture();

    TextSource* m_textSource;
    Core::CEventProvider m_returnEvent;
    Graphics::CRGBColor m_textColor;
    Graphics::CRGBColor m_backgroundColor;
    Graphics::CRGBColor m_editBackgroundColor;
    std::unique_ptr<Graphics::IFont> m_font;
    bool m_changeOnType = true;
    bool m_bordered = true;
    bool m_edited = false;
    bool m_inGesture = false;
    Core::CConnection m_sourceConnection;
};

} // namespace Quarx::GUI::Widgets
