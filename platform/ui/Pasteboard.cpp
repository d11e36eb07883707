#include "platform/ui/Pasteboard.h"

#include "platform/ui/Application.h"
#include "platform/ui/RunLoop.h"
#include "platform/ui/UIBounds.h"
#include "platform/ui/runtime/NativeClass.h"

#include <climits>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <memory>

namespace Quarx::Platform {
namespace {

constexpr int kBitsPerUnit = 8;

/// What every owner offers, for the sake of the exchange itself.
constexpr std::string_view kProtocolTypes[] = {"TARGETS", "TIMESTAMP", "MULTIPLE", "SAVE_TARGETS", "DELETE"};

} // namespace

/// What another program answered to one request. GTK's call may come after the wait gave up on it, or never, so the
/// answer is shared with it.
struct CPasteboard::SAnswer {
    bool arrived = false;
    std::vector<std::string> types;
    std::optional<std::string> bytes;
};

namespace {

using SharedAnswer = std::shared_ptr<CPasteboard::SAnswer>;

/// GTK's handle on an answer: it owns one reference until it calls back.
gpointer Lend(const SharedAnswer& answer) {
    return new SharedAnswer(answer);
}

void OnTargets(GtkClipboard*, GdkAtom* atoms, gint count, gpointer lent) {
    const std::unique_ptr<SharedAnswer> answer(static_cast<SharedAnswer*>(lent));
    for (gint index = 0; index < count; ++index) {
        const std::unique_ptr<char, decltype(&g_free)> name(gdk_atom_name(atoms[index]), g_free);
        if (name && std::ranges::find(kProtocolTypes, name.get()) == std::end(kProtocolTypes))
            (*answer)->types.emplace_back(name.get());
    }
    (*answer)->arrived = true;
}

void OnContents(GtkClipboard*, GtkSelectionData* data, gpointer lent) {
    const std::unique_ptr<SharedAnswer> answer(static_cast<SharedAnswer*>(lent));
    int length = -1;
    const guchar* bytes = data ? gtk_selection_data_get_data_with_length(data, &length) : nullptr;
    if (length >= 0)
        (*answer)->bytes = std::string(bytes, bytes + length);
    (*answer)->arrived = true;
}

} // namespace

QUARX_PLAIN_NATIVE_CLASS(CPasteboard, "NSPasteboard", CObject);

CPasteboard& CPasteboard::GetGeneral() {
    static CPasteboard* const general = Make<CPasteboard>().Detach();
    if (!general->m_clipboard && CApplication::Load()) {
        general->m_clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
        g_signal_connect(general->m_clipboard, "owner-change", G_CALLBACK(OnOwnerChanged), general);
    }
    return *general;
}

bool CPasteboard::IsForeign() const {
    if (!m_clipboard || m_owned)
        return false;
    GdkDisplay* const display = gtk_clipboard_get_display(m_clipboard);
    if (!GDK_IS_X11_DISPLAY(display))
        return true;
    const Atom selection = gdk_x11_get_xatom_by_name_for_display(display, "CLIPBOARD");
    return XGetSelectionOwner(gdk_x11_display_get_xdisplay(display), selection) != None;
}

void CPasteboard::Clear() {
    m_entries.clear();
    Publish();
}

bool CPasteboard::SetData(const std::string& type, std::string_view bytes) {
    if (type.empty() || bytes.size() > INT_MAX)
        return false;
    // The display knows one owner only, so adding to another program's content means taking it over; what we held
    // before is gone.
    if (m_clipboard && !m_owned) {
        std::vector<Entry> inherited;
        for (const std::string& other : GetTypes())
            if (std::optional<std::string> data = GetData(other))
                inherited.push_back({other, std::move(*data)});
        m_entries = std::move(inherited);
    }

    if (const auto entry = std::ranges::find(m_entries, type, &Entry::type); entry != m_entries.end())
        entry->bytes = bytes;
    else
        m_entries.push_back({type, std::string(bytes)});
    return Publish();
}

bool CPasteboard::Publish() {
    ++m_changeCount;
    if (!m_clipboard)
        return true;
    // One more than is used, because GTK refuses a null table even when it is empty.
    std::vector<GtkTargetEntry> targets(m_entries.size() + 1);
    for (guint index = 0; index < m_entries.size(); ++index)
        targets[index] = {m_entries[index].type.data(), 0, index};
    m_owned = gtk_clipboard_set_with_data(m_clipboard, targets.data(), static_cast<guint>(m_entries.size()), OnRequest,
                                          OnLost, this);
    return m_owned;
}

std::vector<std::string> CPasteboard::GetTypes() const {
    m_interrupted = false;
    std::vector<std::string> types;
    if (IsOwn()) {
        std::ranges::transform(m_entries, std::back_inserter(types), &Entry::type);
        return types;
    }
    if (!IsForeign())
        return types;

    const auto answer = std::make_shared<SAnswer>();
    gtk_clipboard_request_targets(m_clipboard, OnTargets, Lend(answer));
    return Await(*answer) ? answer->types : types;
}

std::optional<std::string> CPasteboard::GetData(const std::string& type) const {
    m_interrupted = false;
    if (IsOwn()) {
        const auto entry = std::ranges::find(m_entries, type, &Entry::type);
        return entry == m_entries.end() ? std::nullopt : std::optional(entry->bytes);
    }

    if (!IsForeign() || type.empty())
        return {};
    const auto answer = std::make_shared<SAnswer>();
    gtk_clipboard_request_contents(m_clipboard, gdk_atom_intern(type.c_str(), false), OnContents, Lend(answer));
    return Await(*answer) ? answer->bytes : std::nullopt;
}

/// The toolkit's own waits end only when the owner stops answering for a while, so one that sends a little at a time
/// would hold the editor for ever: the bound is ours, for the whole transfer.
bool CPasteboard::Await(const SAnswer& answer) const {
    CRunLoop& loop = *CRunLoop::GetMain();
    bool isLate = false;
    const TRef<CRunLoopTimer> bound =
        CRunLoopTimer::Create(UIBounds::kMaxClipboardReadSeconds, 0, [&isLate] { isLate = true; });
    for (const ERunLoopMode mode : kAllRunLoopModes)
        loop.AddTimer(*bound, mode);
    const CApplication& application = CApplication::GetShared();
    const int closeRequests = application.GetCloseRequestCount();
    const auto isAskedToClose = [&] { return application.GetCloseRequestCount() != closeRequests; };
    loop.RunUntil([&] { return answer.arrived || isLate || isAskedToClose(); });
    for (const ERunLoopMode mode : kAllRunLoopModes)
        loop.RemoveTimer(*bound, mode);
    m_interrupted = !answer.arrived && isAskedToClose();
    return answer.arrived;
}

void CPasteboard::OnRequest(GtkClipboard*, GtkSelectionData* request, unsigned index, void* self) {
    const std::vector<Entry>& entries = static_cast<CPasteboard*>(self)->m_entries;
    if (index < entries.size())
        gtk_selection_data_set(request, gtk_selection_data_get_target(request), kBitsPerUnit,
                               reinterpret_cast<const guchar*>(entries[index].bytes.data()),
                               static_cast<int>(entries[index].bytes.size()));
}

/// GTK also calls this in the middle of `Publish`, so the entries must stay. The content changed: the display may tell
/// of the new owner before this comes, while the content still counted as ours.
void CPasteboard::OnLost(GtkClipboard*, void* self) {
    auto* pasteboard = static_cast<CPasteboard*>(self);
    pasteboard->m_owned = false;
    ++pasteboard->m_changeCount;
}

void CPasteboard::OnOwnerChanged(GtkClipboard*, void*, CPasteboard* self) {
    if (!self->m_owned)
        ++self->m_changeCount;
}

} // namespace Quarx::Platform
