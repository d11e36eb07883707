/*
 * Wraps a GTK entry, keeps its text in m_text and turns the entry's signals into editing messages.
 * A changed signal sets m_changed, and ReportChange makes of it one text-did-change message,
 * preceded by a begin message if no editing is under way. While m_holdingChanges is set the report
 * waits, so that several signals from one action count as one change. Return and the loss of first
 * responder end the editing. A paste is answered later, and m_pasteTurn tells whether its answer
 * still applies.
 */
#include "platform/ui/TextField.h"

#include "platform/system/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/UIBounds.h"
#include "platform/ui/Window.h"
#include "platform/ui/runtime/NativeClass.h"

#include <cmath>
#include <cstdint>
#include <gtk/gtk.h>
#include <memory>

namespace Quarx::Platform {
namespace {

[[maybe_unused]] const CClass* const kRegistered = CTextField::StaticClass();

// GTK takes a negative position as the end of the text.
constexpr int kEndOfText = -1;

void SelectAll(GtkEditable* entry) {
    gtk_editable_select_region(entry, 0, kEndOfText);
}

template <void (*Command)(GtkEditable*)>
void RunCommand(CObject* self, Selector, CObject*) {
    if (GtkWidget* entry = static_cast<CTextField*>(self)->GetWidget())
        Command(GTK_EDITABLE(entry));
}

std::string ToCss(const CUIColor::Components& color) {
    const auto toByte = [](double component) { return std::to_string(std::lround(component * 255)); };
    return "rgb(" + toByte(color.red) + ',' + toByte(color.green) + ',' + toByte(color.blue) + ')';
}

} // namespace

CClass* CTextField::StaticClass() {
    static CClass* const fieldClass = TNativeClass<CTextField>("NSTextField", CToolkitView::StaticClass())
                                          .Add(Messages::kCut, RunCommand<gtk_editable_cut_clipboard>)
                                          .Add(Messages::kCopy, RunCommand<gtk_editable_copy_clipboard>)
                                          .Add(Messages::kPaste, RunCommand<gtk_editable_paste_clipboard>)
                                          .Add(Messages::kSelectAll, RunCommand<SelectAll>)
                                          .Register();
    return fieldClass;
}

CTextField::CTextField()
    : m_textColor(CUIColor::GetTextColor()->GetComponents()),
      m_backgroundColor(CUIColor::GetTextBackgroundColor()->GetComponents()) {
    if (!CApplication::Load())
        return;
    SetWidget(gtk_entry_new());
    // Takes away the entry's default minimum width, which would keep a narrow field from its size.
    gtk_entry_set_width_chars(GTK_ENTRY(GetWidget()), 0);
    g_signal_connect(GetWidget(), "changed", G_CALLBACK(OnChanged), this);
    g_signal_connect(GetWidget(), "insert-text", G_CALLBACK(OnInsert), this);
    g_signal_connect(GetWidget(), "paste-clipboard", G_CALLBACK(OnPaste), this);
    m_style = gtk_css_provider_new();
    gtk_style_context_add_provider(gtk_widget_get_style_context(GetWidget()), GTK_STYLE_PROVIDER(m_style),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
    UpdateStyle();
}

void CTextField::WillDeallocate() {
    g_clear_object(&m_style);
    CToolkitView::WillDeallocate();
}

void CTextField::SetText(std::string_view text) {
    m_text = text;
    if (!GetWidget())
        return;
    // Setting the text emits changed and insert-text. The first flag keeps the change from being
    // reported as the user's, the second lifts the length bound in OnInsert. Earlier values are
    // put back because the call may come from code that runs while OnEvent is holding changes.
    const bool wasHolding = std::exchange(m_holdingChanges, true);
    const bool wasWriting = std::exchange(m_writing, true);
    gtk_entry_set_text(GTK_ENTRY(GetWidget()), ToValidUTF8(m_text).c_str());
    m_writing = wasWriting;
    if (m_editing)
        gtk_editable_set_position(GTK_EDITABLE(GetWidget()), kEndOfText);
    m_holdingChanges = wasHolding;
    // Also forgets a typed change that was not reported yet, since its text has just been
    // replaced.
    m_changed = false;
}

void CTextField::SelectText() {
    const TRef<CTextField> keepAlive(this);
    if (GetWindow() && IsEnabled())
        GetWindow()->MakeFirstResponder(this);
    Messages::kSelectAll.Send(this, nullptr);
}

void CTextField::SetEditable(bool editable) {
    if (GetWidget())
        gtk_editable_set_editable(GTK_EDITABLE(GetWidget()), editable);
}

void CTextField::SetBordered(bool bordered) {
    m_bordered = bordered;
    UpdateStyle();
}

void CTextField::SetTextColor(const CUIColor& color) {
    m_textColor = color.GetComponents();
    UpdateStyle();
}

void CTextField::SetBackgroundColor(const CUIColor& color) {
    m_backgroundColor = color.GetComponents();
    UpdateStyle();
}

/// Borders and the disabled look are mixed from the two colours, so that they suit a dark skin too.
void CTextField::UpdateStyle() {
    if (!m_style)
        return;
    const std::string text = ToCss(m_textColor);
    const std::string background = ToCss(m_backgroundColor);
    // Left open for the factor that the rules below append. A factor of 0 gives the background and
    // 1 the text colour, so 0.3 between a background of 255 and a text of 0 gives about 178.
    const std::string mix = "mix(" + background + ',' + text + ',';
    std::string css = "entry { color: " + text + "; caret-color: " + text + "; background: " + background + ';';
    css += "transition: none; padding: 0 3px;";
    css += m_bordered ? "border-radius: 3px; }" : "border: none; border-radius: 0; box-shadow: none; }";
    css += "entry:not(:focus) { border-color: " + mix + "0.3); }";
    css += "entry:disabled { color: " + mix + "0.45); }";
    gtk_css_provider_load_from_data(m_style, css.c_str(), -1, nullptr);
}

void CTextField::OnChanged(GtkWidget*, CTextField* self) {
    self->m_changed = true;
    if (!self->m_holdingChanges)
        self->ReportChange();
}

/// The cost of the entry's cursor moves and layouts grows faster than its text, so a text of many thousand characters
/// would stall the whole editor at every key. An insertion past the bound is refused whole, not cut: a value with its
/// end cut off would be a different value.
void CTextField::OnInsert(GtkWidget* entry, const char* text, int length, int*, CTextField* self) {
    if (self->m_writing)
        return;
    // The length is in bytes, but the bound is in characters: an accented letter of two bytes
    // counts once.
    const long inserted = g_utf8_strlen(text, length);
    if (gtk_entry_get_text_length(GTK_ENTRY(entry)) + inserted <= UIBounds::kMaxFieldCharacters)
        return;
    // The entry inserts in its own handler, which runs after this one, so stopping the signal
    // leaves the text as it was.
    g_signal_stop_emission_by_name(entry, "insert-text");
    gtk_widget_error_bell(entry);
}

/// The entry's own paste would take away the selection before its text is refused, and would take an answer however
/// late it came: the text goes in only within the bound of a clipboard read, and only while the field is as it was.
void CTextField::OnPaste(GtkWidget* entry, CTextField* self) {
    g_signal_stop_emission_by_name(entry, "paste-clipboard");
    // The request retains the field, so the answer finds it alive even if its window has gone
    // meanwhile; the widget may be missing by then and is checked for.
    struct SRequest {
        TRef<CTextField> field;
        int turn;
        uint64_t askedAt;
    };
    const auto received = [](GtkClipboard*, const char* text, void* data) {
        const std::unique_ptr<SRequest> request(static_cast<SRequest*>(data));
        constexpr auto kBound = static_cast<uint64_t>(UIBounds::kMaxClipboardReadSeconds * 1e9);
        CTextField& field = *request->field;
        // The turn moves on with a newer paste, a reported change and the loss of first responder.
        // A request made at turn 5 is dropped if a typed letter has since made it 6. The text is
        // null when the clipboard holds none.
        if (text && field.GetWidget() && field.m_pasteTurn == request->turn &&
            GetMonotonicTime() - request->askedAt <= kBound)
            field.Paste(text);
    };
    gtk_clipboard_request_text(gtk_widget_get_clipboard(entry, GDK_SELECTION_CLIPBOARD), received,
                               new SRequest{TRef<CTextField>(self), ++self->m_pasteTurn, GetMonotonicTime()});
}

void CTextField::Paste(const char* text) {
    GtkEditable* entry = GTK_EDITABLE(GetWidget());
    int start = 0;
    int end = 0;
    gtk_editable_get_selection_bounds(entry, &start, &end);
    // The length after the paste, worked out before anything is deleted so that a refusal leaves
    // the selection alone: 100 characters with 30 selected and 50 pasted make 120. Without a
    // selection both bounds are the cursor.
    const long length = gtk_entry_get_text_length(GTK_ENTRY(entry)) - (end - start) + g_utf8_strlen(text, -1);
    if (length > UIBounds::kMaxFieldCharacters || !gtk_editable_get_editable(entry))
        return gtk_widget_error_bell(GetWidget());
    // Deleting and inserting each emit changed; held back, they make one report, and receivers do
    // not see the text between the two steps.
    m_holdingChanges = true;
    gtk_editable_delete_text(entry, start, end);
    gtk_editable_insert_text(entry, text, -1, &start);
    gtk_editable_set_position(entry, start);
    m_holdingChanges = false;
    ReportChange();
}

void CTextField::ReportChange() {
    // The flag is cleared before the messages go out, so that a receiver that ends the editing
    // does not cause a second report.
    if (!std::exchange(m_changed, false))
        return;
    ++m_pasteTurn;
    const TRef<CTextField> keepAlive(this);
    m_text = gtk_entry_get_text(GTK_ENTRY(GetWidget()));
    if (!std::exchange(m_editing, true))
        Messages::kTextDidBeginEditing.Send(this, this);
    Messages::kTextDidChange.Send(this, this);
}

void CTextField::EndEditing() {
    const TRef<CTextField> keepAlive(this);
    // A pending change is reported first, so that receivers have the final text before the end
    // message. That message is sent even when nothing was typed and no begin message came before
    // it.
    ReportChange();
    m_editing = false;
    Messages::kTextDidEndEditing.Send(this, this);
}

void CTextField::OnEvent(ObjectMessage message, CEvent& event) {
    const TRef<CTextField> keepAlive(this);
    if (event.IsKeyDown(KeyCharacters::kReturn)) {
        EndEditing();
        return Messages::kSelectAll.Send(this, nullptr);
    }
    // A key typed over a selection may both delete and insert. Its signals are gathered here and
    // reported once, after the entry has finished with the event.
    m_holdingChanges = true;
    CToolkitView::OnEvent(message, event);
    m_holdingChanges = false;
    ReportChange();
}

bool CTextField::OnResignFirstResponder() {
    // A clipboard answer that comes after the focus has left must not change the text.
    ++m_pasteTurn;
    CToolkitView::OnResignFirstResponder();
    if (GetWidget())
        gtk_editable_select_region(GTK_EDITABLE(GetWidget()), 0, 0);
    EndEditing();
    return true;
}

} // namespace Quarx::Platform
