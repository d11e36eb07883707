#pragma once

#include <array>
#include <streambuf>

namespace Quarx::HostApp {

/// Standard output for the text that the program prints, written to the system in large pieces, with the reason of
/// the first write that failed kept for the message. One thread at a time.
class CStandardOutputBuffer : public std::streambuf {
public:
    CStandardOutputBuffer();
    ~CStandardOutputBuffer() override;

    /// Writes what is held. Answers the system's reason for the first write that failed, or 0.
    int Finish();

protected:
    int_type overflow(int_type character) override;
    int sync() override;

private:
    static constexpr size_t kBufferBytes = 4096;

    bool WriteHeld();

    std::array<char, kBufferBytes> m_buffer;
    int m_error = 0;
};

} // namespace Quarx::HostApp
