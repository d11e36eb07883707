#pragma once

#include "platform/system/SystemBounds.h"

#include <cstddef>
#include <string>

namespace Quarx::Platform {

enum class EFileReadFailure { kNone, kCannotOpen, kNotARegularFile, kTooLarge, kReadError };

struct SFileContent {
    std::string bytes;
    EFileReadFailure failure = EFileReadFailure::kNone;

    explicit operator bool() const { return failure == EFileReadFailure::kNone; }
};

/// [any] Reads a regular file whole. A pipe, a device or a folder is refused without a byte read, and opening one
/// never waits for a writer; a file larger than `limit` bytes is refused, also when it grows while it is read.
/// On failure the bytes are empty.
SFileContent ReadFileContent(const char* path, std::size_t limit = kMaxFileContentSize);

/// Why a read failed, in a few words for a message: "is not a regular file". Empty for `kNone`.
const char* DescribeFileReadFailure(EFileReadFailure failure);

} // namespace Quarx::Platform
