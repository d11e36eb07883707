#pragma once

#include <cstdint>
#include <functional>

namespace Quarx::HostApp {

/// [any] Of a Creative voice file whose samples come in a block of the first format: the length that libsndfile's
/// reader needs to take that block as the file's one section, which it refuses where the length is left open (as a
/// pipe's is) or runs on: where that block ends, and the byte of the end after it. -1 for another file, one whose
/// samples come in the later format, which the library reads to the end of the file whatever its blocks' sizes, or one
/// without samples within its first `Bounds::kMaxRewindBytes`. `read` takes up to that many bytes from the file's
/// start, answering how many.
int64_t FindVocLength(const std::function<int64_t(void* bytes, int64_t count)>& read);

} // namespace Quarx::HostApp
