/*
 * Reads dialog item lists front to back, checking that each item's header and data fit the buffer
 * before copying them out.
 */
#include "rtas-library/views/DialogItem.h"

using Quarx::Platform::Port::MakeRect;

namespace {

constexpr size_t kItemHeaderSize = 14;

} // namespace

int16_t ReadResourceWord(std::span<const uint8_t> bytes, size_t at) {
    // A read past the end gives 0 instead of failing, so callers that must tell the two apart
    // check the size first.
    return at + 2 <= bytes.size() ? static_cast<int16_t>(bytes[at] << 8 | bytes[at + 1]) : 0;
}

int16_t SDialogItem::GetResourceID() const {
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
    return data.size() >= 2 ? ReadResourceWord({bytes, data.size()}, 0) : -1;
}

std::optional<std::vector<SDialogItem>> ParseDialogItems(std::span<const uint8_t> bytes) {
    if (bytes.size() < 2)
        return std::nullopt;
    // The stored word is one less than the count: 0 means one item, and 0xFFFF, read as -1, means
    // an empty list.
    const int count = ReadResourceWord(bytes, 0) + 1;
    std::vector<SDialogItem> items;
    size_t at = 2;
    for (int index = 0; index < count; ++index) {
        if (at + kItemHeaderSize > bytes.size())
            return std::nullopt;
        SDialogItem item;
        item.rect = MakeRect(ReadResourceWord(bytes, at + 4), ReadResourceWord(bytes, at + 6),
                             ReadResourceWord(bytes, at + 8), ReadResourceWord(bytes, at + 10));
        item.type = bytes[at + 12];
        const size_t length = bytes[at + 13];
        if (at + kItemHeaderSize + length > bytes.size())
            return std::nullopt;
        item.data.assign(bytes.begin() + at + kItemHeaderSize, bytes.begin() + at + kItemHeaderSize + length);
        items.push_back(std::move(item));
        // The length byte leaves out the padding: 5 data bytes advance by 14 + 5 + 1 = 20.
        at += kItemHeaderSize + length + length % 2;
    }
    return items;
}
