#pragma once

#include <cstdint>
#include <cstdio>

namespace Quarx::HostApp {

/// Where a seek of libsndfile's virtual calls leads, from `place` in a file of `length` bytes; -1 before its start.
inline int64_t FindSeekPlace(int64_t offset, int whence, int64_t place, int64_t length) {
    const int64_t base = whence == SEEK_CUR ? place : whence == SEEK_END ? length : 0;
    return base + offset < 0 ? -1 : base + offset;
}

} // namespace Quarx::HostApp
