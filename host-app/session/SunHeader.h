#pragma once

#include <cstdint>
#include <functional>

namespace Quarx::HostApp {

/// Where a file in Sun's format gives the length of its samples.
inline constexpr int64_t kSunSizePlace = 8;

/// [any] The frames that a file in Sun's format holds by its length, where its header gives the length of its samples
/// and their encoding has a fixed size: its samples run to the file's end, so the bytes beyond the header's length are
/// samples that libsndfile does not read. -1 for another file, or where it cannot tell. `read` takes up to that many
/// bytes from the file's start, answering how many.
int64_t CountSunFrames(const std::function<int64_t(void* bytes, int64_t count)>& read, int64_t fileBytes);

/// [any] The frames that the header of a file in Sun's format gives, where its samples end 2 GiB into the file or
/// further, which libsndfile takes for a length below nothing and reads none of; -1 otherwise. `read` as for
/// `CountSunFrames`.
int64_t CountLongSunFrames(const std::function<int64_t(void* bytes, int64_t count)>& read);

} // namespace Quarx::HostApp
