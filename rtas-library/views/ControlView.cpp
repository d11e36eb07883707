/*
 * Keeps a control's value in a control view and links the editors showing it into a singly linked
 * list threaded through the editors themselves. An editor joins in Connect, which finds its
 * control view by id or makes one, and leaves in Disconnect or its destructor. While bound, an
 * editor forwards reads and writes of the value to the control view; unbound, it uses m_ownValue.
 * Setting the base view's value tells nobody: NotifyEditors has to be called for the editors to
 * follow.
 */
#include "rtas-library/views/ControlView.h"

#include "rtas-library/ControlValues.h"
#include "rtas-library/DAEError.h"
#include "rtas-library/Process.h"
#include "rtas-library/views/DescriptionTree.h"
#include "rtas-library/views/ProcessControlView.h"

#include <utility>

namespace {

// For these ids Connect skips the lookup, so no control view is made and the editor keeps its own
// value.
bool IsUnbound(FourCharCode id) {
    return id == kNoViewID || id == MakeCode("NoID") || id == MakeCode("NoId");
}

CProcessControlView* AsBoundProcessControl(CControlView* view) {
    auto* control = dynamic_cast<CProcessControlView*>(view);
    return control && control->GetProcess() ? control : nullptr;
}

} // namespace

// The tree owns the editors and they may outlive this view; detaching nulls their back pointers,
// which their destructors would otherwise follow.
CControlView::~CControlView() {
    DetachAllEditors();
}

void CControlView::GetHighlightInfo(int16_t* color, int16_t* value, std::string* text) const {
    *color = m_highlightColor;
    *value = static_cast<int16_t>(m_highlightValue);
    *text = m_highlightText;
}

void CControlView::SetHighlighted(bool on) {
    if (std::exchange(m_highlighted, on) != on)
        RedrawEditors();
}

void CControlView::SetHighlightInfo(int16_t color, int16_t value, const std::string& text) {
    const bool changed = color != m_highlightColor || value != m_highlightValue;
    m_highlightColor = color;
    m_highlightValue = value;
    m_highlightText = text.substr(0, kMaxHighlightTextLength);
    if (changed)
        RedrawEditors();
}

// The base must read first because it rewinds to the first sub-list. Without the fourth element
// the default value stays as it was, 0 in a new view.
void CControlView::ReadDescription(CDescriptionTree& description) {
    CCustomView::ReadDescription(description);
    CSubListReader elements(description.TakeSubList());
    m_name = elements.Take(SDescriptionNode::EType::kString).text.substr(0, kMaxNameLength);
    m_steps = elements.Take(SDescriptionNode::EType::kInteger).value;
    SetValue(elements.Take(SDescriptionNode::EType::kInteger).value);
    if (const SDescriptionNode* defaultValue = elements.TakeOptional(SDescriptionNode::EType::kInteger))
        m_defaultValue = defaultValue->value;
    elements.Finish();
}

// Shows the upper 16 bits only: 0x7FFFFFFF gives 32767, 0x00018000 gives 1 and INT32_MIN gives
// -32768.
std::string CControlView::ValueToText(int32_t value, int32_t) const {
    return std::to_string(value >> 16);
}

Result CControlView::TextToValue(int32_t* value, const std::string&) const {
    *value = 0;
    return kNoError;
}

bool CControlView::IsCharAllowed(char) const {
    return false;
}

// Null and an editor already on the list are ignored. New editors go to the end, so they are
// notified in the order they were attached.
void CControlView::AttachEditor(CControlEditor* editor) {
    if (!editor)
        return;
    DAEThrowIfFalse(!editor->GetControlView() || editor->GetControlView() == this);
    // Walking the links rather than the editors lets an empty list and an append share the same
    // write.
    CControlEditor** link = &m_firstEditor;
    while (*link && *link != editor)
        link = &(*link)->m_nextEditor;
    if (*link)
        return;
    *link = editor;
    editor->SetControlView(this);
    editor->SetNextEditor(nullptr);
    // Brings the newcomer up to the current value at once, without waiting for the next
    // notification.
    editor->ValueChanged();
}

// An editor that is not on the list, or null, is left untouched.
void CControlView::DetachEditor(CControlEditor* editor) {
    CControlEditor** link = &m_firstEditor;
    while (*link && *link != editor)
        link = &(*link)->m_nextEditor;
    if (!*link)
        return;
    *link = editor->m_nextEditor;
    editor->m_controlView = nullptr;
    editor->m_nextEditor = nullptr;
}

void CControlView::DetachAllEditors() {
    while (m_firstEditor)
        DetachEditor(m_firstEditor);
}

// The next link is read after the call, so an editor must not detach itself in ValueChanged: its
// link would be null and end the walk early.
void CControlView::NotifyEditors() {
    for (CControlEditor* editor = m_firstEditor; editor; editor = editor->GetNextEditor())
        editor->ValueChanged();
}

void CControlView::RedrawEditors() {
    for (CControlEditor* editor = m_firstEditor; editor; editor = editor->GetNextEditor())
        editor->Draw(nullptr);
}

int32_t CControlView::IndexToValue(int32_t index) const {
    const int32_t steps = GetNumSteps();
    if (steps < 2)
        return kSmallestValue;
    // The value range has no exact middle, so the centre step is set by hand: with 5 steps, index
    // 2 gives exactly 0.
    if (steps % 2 == 1 && index == steps / 2)
        return 0;
    return RangeValueToControlLong(index, 0, steps - 1);
}

int32_t CControlView::ValueToIndex(int32_t value) const {
    const int32_t steps = GetNumSteps();
    // Also keeps a range of zero length, from 0 to steps - 1, away from the conversion.
    if (steps < 2)
        return 0;
    if (steps % 2 == 1 && value == 0)
        return steps / 2;
    return ControlLongToRangeValue(value, 0, steps - 1);
}

CControlEditor::~CControlEditor() {
    if (m_controlView)
        m_controlView->DetachEditor(this);
}

// Leaves the index untouched unless a process control is bound, so callers must initialise it.
void CControlEditor::GetControlIndex(int32_t* index) const {
    if (m_controlView && m_controlView->IsProcessControl())
        m_controlView->GetControlIndex(index);
}

bool CControlEditor::IsHighlighted() const {
    return m_controlView && m_controlView->IsHighlighted();
}

void CControlEditor::GetHighlightInfo(int16_t* color, int16_t* value, std::string* text) const {
    if (m_controlView)
        return m_controlView->GetHighlightInfo(color, value, text);
    *color = 0;
    *value = 0;
    text->clear();
}

// Searches from the parent outwards, so the nearest match wins. A match that is no control view
// ends the search with null and leaves the editor unbound.
CControlView* CControlEditor::FindOrMakeControlView() {
    for (CPlugInView* level = GetParent(); level; level = level->GetParent()) {
        if (CPlugInView* found = level->FindSubview(m_controlViewID))
            return dynamic_cast<CControlView*>(found);
    }
    CPlugInView& root = GetRoot();
    if (!root.GetFirstSubview())
        return nullptr;
    auto made = std::make_unique<CProcessControlView>();
    made->SetID(m_controlViewID);
    // The pointer is taken before the move, which hands the new view over to the tree.
    CPlugInView* added = made.get();
    root.GetFirstSubview()->AppendSibling(std::move(made));
    added->FinishCreate();
    return static_cast<CControlView*>(added);
}

void CControlEditor::Connect() {
    if (!IsUnbound(m_controlViewID)) {
        if (CControlView* view = FindOrMakeControlView())
            view->AttachEditor(this);
    }
    CCustomView::Connect();
}

void CControlEditor::Disconnect() {
    if (m_controlView)
        m_controlView->DetachEditor(this);
    // DetachEditor clears this only for an editor on its list; the assignment also covers a
    // pointer set through SetControlView alone.
    m_controlView = nullptr;
    CCustomView::Disconnect();
}

void CControlEditor::Click(const EventRecord& event) {
    CProcessControlView* const process = AsBoundProcessControl(m_controlView);
    // Read once, so that the release names the same control as the touch even if the binding
    // changes during the click.
    int32_t index = 0;
    if (process)
        process->GetControlIndex(&index);
    if (event.what == EventRecord::kMouseDown && process)
        process->GetProcess()->TouchControl(index);

    if (!(event.modifiers & EventRecord::kOptionKey)) {
        CCustomView::Click(event);
        // The base may return with the button still down; the control stays touched and host
        // requests are served until it is let go.
        while (StillDown()) {
            Idle(&event);
            if (process)
                process->GetProcess()->ServiceHostRequests();
        }
    } else {
        // An option click resets to the default instead of tracking, then waits for the button
        // before releasing the control.
        SetValue(GetDefaultValue());
        while (StillDown()) {
            if (m_controlView)
                m_controlView->Idle(nullptr);
        }
    }
    if (process)
        process->GetProcess()->ReleaseControl(index);
}

void CControlEditor::ReadDescription(CDescriptionTree& description) {
    CCustomView::ReadDescription(description);
    CSubListReader elements(description.TakeSubList());
    m_controlViewID = static_cast<FourCharCode>(elements.Take(SDescriptionNode::EType::kCode).value);
    elements.Finish();
}

int32_t CControlEditor::GetDefaultValue() const {
    return m_controlView ? m_controlView->GetDefaultValue() : 0;
}

void CControlEditor::SetValue(int32_t value) {
    if (m_controlView)
        m_controlView->SetValue(value);
    else
        m_ownValue = value;
}

Point CControlEditor::GetHotPoint() const {
    const Rect frame = GetFrame();
    return MakePoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
}

int32_t CControlEditor::GetValue() const {
    return m_controlView ? m_controlView->GetValue() : m_ownValue;
}

int32_t CControlEditor::GetNumSteps() const {
    // 1 is below 2 and so means a continuous value.
    return m_controlView ? m_controlView->GetNumSteps() : 1;
}

int32_t CControlEditor::IndexToValue(int32_t index) const {
    return m_controlView ? m_controlView->IndexToValue(index) : 0;
}

int32_t CControlEditor::ValueToIndex(int32_t value) const {
    return m_controlView ? m_controlView->ValueToIndex(value) : 0;
}
