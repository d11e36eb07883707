#pragma once

#include "platform/port/TextEdit.h"
#include "rtas-library/views/ControlView.h"

class CStaticTextView;

/// The part of a text editor that holds the keyboard focus and, while editing, a text field.
class CTextEditEditor : public CControlEditor {
public:
    ~CTextEditEditor() override;

    void Deactivate() override;
    void Activate() override;
    void HandleKey(char character, bool* handled) override;
    void EndEditing(bool accept) override;
    bool AcceptsFocus() const override { return true; }
    void TrackClick(const EventRecord& event, bool synthetic) override;
    void Idle(const EventRecord* event) override;
    bool IsHighlighted() const override { return false; }

    /// Reads, in any order, the id of the control view and "reverse".
    void ReadDescription(CDescriptionTree& description) override;

    bool IsEditing() const { return m_field != nullptr; }
    Quarx::Platform::Port::CTextEdit* GetField() const { return m_field.get(); }

protected:
    std::unique_ptr<Quarx::Platform::Port::CTextEdit> m_field;
    bool m_modified = false;

private:
    bool m_reverse = false;
};

/// Shows the value in its 'text' sub-view, a static text, and opens the field over it while editing.
class CTextControlEditor : public CTextEditEditor {
public:
    static constexpr size_t kMaxTypedLength = 30;

    void EndEditing(bool accept) override;
    void BeginEditing() override;
    void DrawContents(const Rect& rect) override;
    void Connect() override;
    void Disconnect() override;
    void ValueChanged() override;

    CStaticTextView* GetTextView() const { return m_textView; }

protected:
    void DrawSelf(const Rect& rect) override;

private:
    /// The text view's font, drawn in exclusive-or.
    void UseTextState(CGrafPort& port) const;

    CStaticTextView* m_textView = nullptr;
};
