#pragma once

#include <cstdint>
#include <sndfile.h>
#include <string>

namespace Quarx::HostApp {

/// A descriptor that is not a regular file to be replaced (standard output, a named pipe, a device), as libsndfile
/// writes a file into it. A stream is written in order, and what the library writes again behind its end (a header's
/// length, at the close) is left out, as a stream cannot take it; a regular file that standard output names from its
/// start is written where the library asks. Writes go to the system as they come, so nothing waits in a buffer at the
/// end. One thread at a time.
class CDescriptorStream {
public:
    /// The descriptor is borrowed.
    explicit CDescriptorStream(int descriptor);

    /// Whether what was written can be written again: otherwise a header goes out once, as the library first wrote it.
    bool CanGoBack() const { return m_canGoBack; }

    /// The library's calls.
    static SF_VIRTUAL_IO& GetWritingCalls();

    /// Why a transfer failed, or nothing.
    std::string GetFailure() const;

    /// The system's reason for a write that failed, in the user's words: a pipe whose reader went says so.
    static std::string DescribeWriteFailure(int error);

private:
    static sf_count_t GetLength(void* data);
    static sf_count_t Seek(sf_count_t offset, int whence, void* data);
    static sf_count_t Read(void* bytes, sf_count_t count, void* data);
    static sf_count_t Write(const void* bytes, sf_count_t count, void* data);
    static sf_count_t Tell(void* data);

    /// Answers the bytes that went out, all of them but after a failure.
    int64_t Append(const void* bytes, int64_t count);
    int64_t WriteBehind(const void* bytes, int64_t count);

    int m_descriptor;
    bool m_canGoBack;
    int64_t m_place = 0;
    int64_t m_end = 0;
    int m_error = 0; ///< The system's reason for the first transfer that failed.
};

} // namespace Quarx::HostApp
