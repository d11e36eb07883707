#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <sndfile.h>
#include <string>
#include <sys/types.h>

namespace Quarx::HostApp {

/// [owner] A regular file being written by libsndfile, through a standard stream with a buffer of its own, so that it
/// goes to the system by large transfers in place of thousands of small calls. Its room on the disk is reserved some
/// megabytes ahead, which the file system then need not find a block at a time; what was reserved beyond the end is
/// given back when the stream closes.
class CBufferedStream {
public:
    /// Takes the descriptor, which it closes.
    CBufferedStream(int descriptor, const char* mode);
    ~CBufferedStream();
    CBufferedStream(const CBufferedStream&) = delete;
    CBufferedStream& operator=(const CBufferedStream&) = delete;

    /// False where the descriptor could not be taken.
    bool IsOpen() const { return m_file != nullptr; }

    /// The library's calls.
    static SF_VIRTUAL_IO& GetWritingCalls();

    /// Puts what the buffer holds into the file, and closes it; answers why that or an earlier transfer failed, or
    /// nothing.
    std::string Close();

    /// Why a transfer failed, or nothing.
    std::string GetFailure() const;

private:
    static sf_count_t GetLength(void* data);
    static sf_count_t Seek(sf_count_t offset, int whence, void* data);
    static sf_count_t Read(void* bytes, sf_count_t count, void* data);
    static sf_count_t Write(const void* bytes, sf_count_t count, void* data);
    static sf_count_t Tell(void* data);

    /// Reserves the disk up to `end` and some way past it, where it is not yet. Only a hint: a file system that
    /// cannot reserve writes as it would.
    void ReserveThrough(off_t end);
    /// Gives back what lies reserved beyond the end of the file.
    void ReleaseReserved();

    std::unique_ptr<char[]> m_buffer;
    FILE* m_file = nullptr;
    int m_error = 0; ///< The system's reason for the first transfer that failed.
    off_t m_reservedEnd = 0;
};

} // namespace Quarx::HostApp
