/*
 * Copies the clipboard's formats and bytes when constructed, and writes them back when destroyed
 * if the change count has moved.
 */
#include "tests/support/gui/KeptClipboard.h"

#include "gui/clipboard/Clipboard.h"

#include <memory>

namespace Quarx::Testing {

namespace {

System::IClipboard& Display() {
    return System::CClipboard::GetInstance();
}

std::vector<std::pair<std::string, std::string>> ReadContent() {
    std::vector<std::pair<std::string, std::string>> content;
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> formats(Display().GetFormats());
    if (!formats)
        return content;
    for (formats->First(); !formats->IsEnd(); formats->Next()) {
        const std::unique_ptr<Core::IConstBuffer> data(Display().GetData(formats->GetValue()));
        // A format that yields no data is left out, and so is not restored.
        if (data)
            content.emplace_back(formats->GetValue(),
                                 std::string(static_cast<const char*>(data->GetData()), data->GetSize()));
    }
    return content;
}

} // namespace

CKeptClipboard::CKeptClipboard() : m_content(ReadContent()), m_changeCount(Display().GetChangeCount()) {
}

CKeptClipboard::~CKeptClipboard() {
    // Unchanged content stays with its present owner instead of being replaced by our copy.
    if (Display().GetChangeCount() == m_changeCount)
        return;
    // Clearing first removes formats that were added since; an empty copy leaves the clipboard
    // empty.
    Display().Clear();
    for (const auto& [format, data] : m_content)
        Display().SetData(data.data(), data.size(), format.c_str());
}

} // namespace Quarx::Testing
