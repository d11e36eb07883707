#pragma once

#include "rtas-library/LibraryTypes.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

/// One item of a dialog item list ('DITL'): 4 ignored bytes, the rectangle, the type, a length byte and the data.
/// Resources hold their numbers big-endian.
struct SDialogItem {
    static constexpr uint8_t kDisabled = 0x80;
    enum EKind : uint8_t { kUserItem = 0, kControl = 4, kStaticText = 8, kEditText = 16, kIcon = 32, kPicture = 64 };

    Rect rect;
    uint8_t type = kUserItem;
    std::string data; ///< The text, or a resource id first.

    EKind GetKind() const { return static_cast<EKind>(type & 0x7C); }
    bool IsEnabled() const { return !(type & kDisabled); }

    /// The first 16 bits of the data; -1 when it is shorter.
    int16_t GetResourceID() const;
};

/// A count less one, then the items, each padded to an even length. None when the list is cut short.
std::optional<std::vector<SDialogItem>> ParseDialogItems(std::span<const uint8_t> bytes);

/// A big-endian 16-bit number.
int16_t ReadResourceWord(std::span<const uint8_t> bytes, size_t at);
