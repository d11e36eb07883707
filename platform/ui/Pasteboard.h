#pragma once

#include "platform/ui/runtime/Object.h"

#include <optional>

struct _GtkClipboard;
struct _GtkSelectionData;

namespace Quarx::Platform {

/// [main] Bytes under the names of their types. Reading another program's runs the loop until it has answered, for at
/// most `UIBounds::kMaxClipboardReadSeconds` by the monotonic clock, or until the user asks to close one of our
/// windows.
class CPasteboard : public CObject {
public:
    static CClass* StaticClass();

    /// What another program answered to one request; known to the pasteboard's source only.
    struct SAnswer;

    /// The display's clipboard; what this process put there lasts as long as it does. Without a display it is private
    /// to the process, like any pasteboard made by `Make`.
    static CPasteboard& GetGeneral();

    void Clear();
    /// The other types stay. False for a type without a name, or when the display refuses.
    bool SetData(const std::string& type, std::string_view bytes);

    /// In the order of their addition. Empty when another program's did not answer in time.
    std::vector<std::string> GetTypes() const;
    /// None when there are no such data, or another program's did not come in time.
    std::optional<std::string> GetData(const std::string& type) const;
    /// Whether the content is another program's, whose types are known only by asking it. Asks the display who owns
    /// the clipboard, which answers at once, and never the owner, which may not answer.
    bool IsForeign() const;
    /// Whether the last read was of another program's content, and given up because the user asked to close a window.
    bool WasInterrupted() const { return m_interrupted; }
    /// Grows with every change, whoever makes it.
    int GetChangeCount() const { return m_changeCount; }

private:
    struct Entry {
        std::string type;
        std::string bytes;
    };

    static void OnRequest(_GtkClipboard*, _GtkSelectionData* request, unsigned index, void* self);
    static void OnLost(_GtkClipboard*, void* self);
    static void OnOwnerChanged(_GtkClipboard*, void*, CPasteboard* self);

    /// Runs the loop until the answer has come, or the wait is at its end; answers whether it came.
    bool Await(const SAnswer& answer) const;
    bool Publish();
    /// Whether the content is ours, or the pasteboard is private to the process.
    bool IsOwn() const { return !m_clipboard || m_owned; }

    _GtkClipboard* m_clipboard = nullptr;
    std::vector<Entry> m_entries;
    int m_changeCount = 0;
    bool m_owned = false;
    mutable bool m_interrupted = false;
};

} // namespace Quarx::Platform
