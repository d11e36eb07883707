#pragma once

#include "platform/ui/runtime/Object.h"

#include <optional>

struct _GtkClipboard;
struct _GtkSelectionData;

namespace Quarx::Platform {

/// [main] Bytes under the names of their types. Reading another program's runs the loop until it has answered.
class CPasteboard : public CObject {
public:
    static CClass* StaticClass();

    /// The display's clipboard; what this process put there lasts as long as it does. Without a display it is private
    /// to the process, like any pasteboard made by `Make`.
    static CPasteboard& GetGeneral();

    void Clear();
    /// The other types stay. False for a type without a name, or when the display refuses.
    bool SetData(const std::string& type, std::string_view bytes);

    /// In the order of their addition.
    std::vector<std::string> GetTypes() const;
    std::optional<std::string> GetData(const std::string& type) const;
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

    bool IsForeign() const { return m_clipboard && !m_owned; }
    bool Publish();

    _GtkClipboard* m_clipboard = nullptr;
    std::vector<Entry> m_entries;
    int m_changeCount = 0;
    bool m_owned = false;
};

} // namespace Quarx::Platform
