/*
 * Puts the clipboard interface over a pasteboard. Reads hand out heap objects that own their copy
 * of the bytes or format names, so a result stays valid and unchanged when the pasteboard changes
 * later.
 */
#include "gui/clipboard/Clipboard.h"

#include "platform/ui/Pasteboard.h"

#include <algorithm>

namespace Quarx::System {
namespace {

class CNSDataBuffer : public virtual Core::IConstBuffer {
public:
    explicit CNSDataBuffer(std::string bytes) : m_bytes(std::move(bytes)) {}

    const void* GetData() const override { return m_bytes.data(); }
    std::size_t GetSize() const override { return m_bytes.size(); }

private:
    std::string m_bytes;
};

class COSXClipboardFormatsIter : public virtual Containers::IConstValueIterator<const char*> {
public:
    explicit COSXClipboardFormatsIter(std::vector<std::string> formats) : m_formats(std::move(formats)) {}

    bool IsEnd() const override { return m_index == m_formats.size(); }
    void Stop() override { m_index = m_formats.size(); }
    void First() override { m_index = 0; }
    // Clamped at the end: with 2 formats the index goes 0, 1, 2 and then stays at 2, so an extra
    // call does not run past the vector.
    void Next() override { m_index = std::min(m_index + 1, m_formats.size()); }
    const char* GetValue() const override { return IsEnd() ? "" : m_formats[m_index].c_str(); }

private:
    std::vector<std::string> m_formats;
    // Starts at the end, so First() must be called before a loop. The initializer reads m_formats,
    // which therefore has to be declared above it.
    std::size_t m_index = m_formats.size();
};

} // namespace

CClipboard::CClipboard(Platform::CPasteboard* pasteboard)
    : m_pasteboard(pasteboard ? pasteboard : &Platform::CPasteboard::GetGeneral()) {
}

CClipboard::~CClipboard() = default;

IClipboard& CClipboard::GetInstance() {
    static CClipboard instance;
    return instance;
}

bool CClipboard::Clear() {
    m_pasteboard->Clear();
    return true;
}

bool CClipboard::SetData(const void* data, std::size_t size, const char* format) {
    // Null data passes only with size 0, as an empty entry; null with size 3 fails before the
    // pasteboard is touched.
    return format && (data || size == 0) && m_pasteboard->SetData(format, {static_cast<const char*>(data), size});
}

bool CClipboard::HasType(const char* format) const {
    return format && std::ranges::count(m_pasteboard->GetTypes(), format) > 0;
}

int CClipboard::GetChangeCount() const {
    return m_pasteboard->GetChangeCount();
}

Core::IConstBuffer* CClipboard::GetData(const char* format) const {
    std::optional<std::string> bytes = format ? m_pasteboard->GetData(format) : std::nullopt;
    // An empty string still gives a buffer, of size 0; null is kept for a value that is missing.
    return bytes ? new CNSDataBuffer(std::move(*bytes)) : nullptr;
}

Containers::IConstValueIterator<const char*>* CClipboard::GetFormats() const {
    return new COSXClipboardFormatsIter(m_pasteboard->GetTypes());
}

bool CClipboard::IsForeign() const {
    return m_pasteboard->IsForeign();
}

bool CClipboard::WasInterrupted() const {
    return m_pasteboard->WasInterrupted();
}

} // namespace Quarx::System
