#pragma once

#include "platform/ui/ToolkitView.h"
#include "platform/ui/Values.h"

struct _GtkCssProvider;

namespace Quarx::Platform {

namespace Messages {
// From a text field to itself, about what the user does. An edit begins with its first change, and ends with Return or
// the loss of the focus; both of these also send the end when nothing began.
inline constexpr ObjectMessage kTextDidBeginEditing{"textDidBeginEditing:"};
inline constexpr ObjectMessage kTextDidChange{"textDidChange:"};
inline constexpr ObjectMessage kTextDidEndEditing{"textDidEndEditing:"};

// To a text field.
inline constexpr ObjectMessage kCut{"cut:"};
inline constexpr ObjectMessage kCopy{"copy:"};
inline constexpr ObjectMessage kPaste{"paste:"};
inline constexpr ObjectMessage kSelectAll{"selectAll:"};
} // namespace Messages

/// [main] One line of editable text, which scrolls when it is too long. The user may type, paste or drop at most
/// `UIBounds::kMaxFieldCharacters` characters into it; `SetText` shows any text whole.
class CTextField : public CToolkitView {
public:
    static CClass* StaticClass();

    CTextField();

    const std::string& GetText() const { return m_text; }
    /// Sends no message.
    void SetText(std::string_view text);
    /// Takes the focus and selects everything.
    void SelectText();

    void SetEditable(bool editable);
    void SetBordered(bool bordered);
    void SetTextColor(const CUIColor& color);
    void SetBackgroundColor(const CUIColor& color);

protected:
    void WillDeallocate() override;
    void OnEvent(ObjectMessage message, CEvent& event) override;
    bool OnResignFirstResponder() override;
    void CommitEditing() override { EndEditing(); }

private:
    static void OnChanged(_GtkWidget*, CTextField* self);
    static void OnInsert(_GtkWidget* entry, const char* text, int length, int* position, CTextField* self);
    static void OnPaste(_GtkWidget* entry, CTextField* self);
    void Paste(const char* text);

    void ReportChange();
    void EndEditing();
    void UpdateStyle();

    _GtkCssProvider* m_style = nullptr;
    std::string m_text;
    CUIColor::Components m_textColor;
    CUIColor::Components m_backgroundColor;
    bool m_bordered = true;
    bool m_editing = false;
    bool m_changed = false;
    /// GTK reports a key that replaces the selection as two changes, and our own writes like the user's.
    bool m_holdingChanges = false;
    /// Set while `SetText` writes, which the bound of what the user inserts does not concern.
    bool m_writing = false;
    /// Moves on with every paste asked for, every change of the text and every loss of the focus: an answer of the
    /// clipboard that comes after any of them is no longer what the user waits for.
    int m_pasteTurn = 0;
};

} // namespace Quarx::Platform
