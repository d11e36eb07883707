/*
 * Lets the user type a control's value. The base editor passes keys, clicks and idle time to a
 * text field, and whether that field exists is what tells editing from not editing. The derived
 * editor opens it over a static text, and on closing turns the typed text into a value through the
 * control view. Connect has to find the static text first, since BeginEditing does nothing without
 * one.
 */
#include "rtas-library/views/TextEditors.h"

#include "rtas-library/DAEError.h"
#include "rtas-library/views/DescriptionTree.h"
#include "rtas-library/views/StaticTextView.h"

#include <span>
#include <utility>

using Quarx::Platform::Port::CPortStateScope;
using Quarx::Platform::Port::CTextEdit;
using Quarx::Platform::Port::kBlack;
using Quarx::Platform::Port::kWhite;

namespace {

constexpr char kUpArrow = 30;
constexpr char kDownArrow = 31;
constexpr int16_t kXorMode = 2;
constexpr int16_t kEditFont = 3;
constexpr int16_t kEditSize = 9;
constexpr FourCharCode kTextViewID = MakeCode("text");

} // namespace

CTextEditEditor::~CTextEditEditor() = default;

void CTextEditEditor::Activate() {
    CPlugInView::SetActiveFlag(true);
    if (m_field)
        Draw(nullptr);
}

void CTextEditEditor::Deactivate() {
    CPlugInView::SetActiveFlag(false);
    if (m_field)
        Draw(nullptr);
}

// The control view is asked first, and the arrows are tried only on characters it refuses. Without
// a field or a control view the key stays unhandled.
void CTextEditEditor::HandleKey(char character, bool* handled) {
    CControlView* const control = GetControlView();
    *handled = false;
    if (!m_field || !control)
        return;
    *handled = control->IsCharAllowed(character);
    if (*handled) {
        m_field->Key(character);
        m_modified = true;
        m_field->Update(GetVisibleRect());
        return;
    }
    if (character != kUpArrow && character != kDownArrow)
        return;
    // Reverse swaps the arrows: from index 5, the up arrow goes to 6 normally and to 4 when
    // reversed. At either end the index stays, yet the key still counts as handled.
    const bool up = (character == kUpArrow) != m_reverse;
    const int32_t index = GetIndex();
    if (up && index < GetNumSteps() - 1)
        SetIndex(index + 1);
    else if (!up && index >= 1)
        SetIndex(index - 1);
    *handled = true;
    // Clears the typed mark, so that closing the derived editor converts nothing until another
    // allowed character arrives.
    m_modified = false;
}

void CTextEditEditor::EndEditing(bool) {
    if (!m_field)
        return;
    m_field->Deactivate();
    m_field.reset();
}

void CTextEditEditor::TrackClick(const EventRecord& event, bool) {
    CGrafPort* const port = GetPort();
    if (!port)
        return;
    const CPortStateScope saved(*port);
    port->SetTextMode(kXorMode);
    port->SetTextFont(kEditFont);
    port->SetTextSize(kEditSize);
    // The click that opens the field is not passed on to it, so it does not disturb the selection
    // made on opening.
    if (m_field)
        m_field->Click(event.where, (event.modifiers & EventRecord::kShiftKey) != 0);
    else if (IsActive())
        BeginEditing();
}

void CTextEditEditor::Idle(const EventRecord* event) {
    CControlEditor::Idle(event);
    if (m_field)
        m_field->Idle();
}

void CTextEditEditor::ReadDescription(CDescriptionTree& description) {
    // The base class reads from the same tree first, so the sub-list taken here is the next one
    // after its own. An empty one throws; ('gain' reverse) sets the id and swaps the arrows.
    CCustomView::ReadDescription(description);
    const std::span elements(description.TakeSubList());
    DAEThrowUnless(elements.data(), !elements.empty());
    for (const SDescriptionNode& element : elements) {
        if (element.type == SDescriptionNode::EType::kCode)
            SetControlViewID(static_cast<FourCharCode>(element.value));
        else if (element.Is(EKeyword::kReverse))
            m_reverse = true;
        else
            throw CDAEError(kErrorCheckFailed);
    }
}

void CTextControlEditor::UseTextState(CGrafPort& port) const {
    port.SetTextMode(kXorMode);
    if (m_textView) {
        port.SetTextFont(m_textView->GetTextFont());
        port.SetTextSize(m_textView->GetTextSize());
        port.SetTextFace(m_textView->GetTextFace());
    }
}

void CTextControlEditor::BeginEditing() {
    // Without a static text to edit over, there is nothing to open.
    if (!m_textView || !GetPort() || m_field)
        return;
    const CFocusScope focus(*this);
    CGrafPort& port = *GetPort();
    const CPortStateScope saved(port);
    UseTextState(port);
    const Rect box = Intersection(GetVisibleRect(), m_textView->GetEditRect(m_textView->GetFrame()));
    port.SetForeColor(kBlack);
    port.SetBackColor(kWhite);
    m_field = std::make_unique<CTextEdit>(port, box, box);
    m_field->SetJustification(CTextEdit::kFlushRight);
    m_textView->SetHilite(true);
    Draw(nullptr);
    // Set again after Draw, so that the field's first update does not depend on the colours that
    // drawing left.
    port.SetBackColor(kWhite);
    m_field->SetText(m_textView->GetText());
    m_field->SetSelection(0, m_field->GetText().size());
    m_field->Update(box);
    m_field->Activate();
    m_modified = false;
}

void CTextControlEditor::EndEditing(bool accept) {
    if (!GetPort()) {
        if (m_textView)
            m_textView->SetHilite(false);
        CTextEditEditor::EndEditing(accept);
        return;
    }
    if (!m_field)
        return;
    const CFocusScope focus(*this);
    CGrafPort& port = *GetPort();
    const CPortStateScope saved(port);
    UseTextState(port);
    constexpr Result kNotConverted = 1;
    Result result = kNotConverted;
    int32_t value = 0;
    // The text has to be read before the base class destroys the field. Untouched, empty or
    // cancelled text is not converted, and of 40 typed characters the first 30 count.
    if (!m_field->GetText().empty() && m_modified && accept && GetControlView())
        result = GetControlView()->TextToValue(&value, m_field->GetText().substr(0, kMaxTypedLength));
    // Closes the field before ValueChanged runs, which would otherwise write the text into it as
    // well.
    CTextEditEditor::EndEditing(accept);
    if (m_textView)
        m_textView->SetHilite(false);
    if (result == kNoError)
        SetValue(value);
    else
        ValueChanged();
}

void CTextControlEditor::DrawContents(const Rect& rect) {
    for (CPlugInView& subview : Subviews()) {
        if (const Rect part = Intersection(subview.GetFrame(), rect); !part.IsEmpty())
            subview.DrawContents(part);
    }
    // Comes after the sub-views, because the open field lies over the static text.
    DrawSelf(rect);
}

void CTextControlEditor::DrawSelf(const Rect& rect) {
    if (m_field && IsActive())
        m_field->Update(rect);
}

void CTextControlEditor::Connect() {
    // Only a static text lends the editor its text.
    m_textView = dynamic_cast<CStaticTextView*>(FindSubview(kTextViewID));
    if (m_textView)
        m_textView->SetFrame(GetFrame());
    CTextEditEditor::Connect();
}

void CTextControlEditor::Disconnect() {
    m_textView = nullptr;
    CTextEditEditor::Disconnect();
}

void CTextControlEditor::ValueChanged() {
    if (!m_textView)
        return;
    const std::string text = GetControlView() ? GetControlView()->ValueToText(GetValue(), 255) : std::string();
    // An unchanged text also leaves an open field alone, along with whatever is typed in it.
    if (text == m_textView->GetText())
        return;
    m_textView->SetText(text);
    if (!m_field || !GetPort())
        return;
    const CFocusScope focus(*this);
    m_field->SetText(text);
    m_field->SetSelection(0, text.size());
    m_field->Update(GetVisibleRect());
}
