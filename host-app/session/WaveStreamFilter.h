#pragma once

#include <cstdint>
#include <sndfile.h>
#include <vector>

namespace Quarx::HostApp {

/// [owner] A wave file as libsndfile writes it, passed on to a target that cannot go back, such as a named pipe, as a
/// stream that other programs read: its header goes out once, as the library last wrote it before its first samples
/// (with the texts that it adds then), and with the form's size and the samples' size of all ones, which say that the
/// length is left open, as the true ones could never replace them.
class CWaveStreamFilter {
public:
    /// The target's calls and data are borrowed.
    CWaveStreamFilter(const SF_VIRTUAL_IO& target, void* targetData);

    /// The library's calls, with this filter as their data.
    static SF_VIRTUAL_IO& GetWritingCalls();

    /// Once the library closed the file, passes the header on where no samples came before which it went out; answers
    /// whether it is out.
    bool Finish();

private:
    /// Holds the library's calls, which reach into the filter.
    friend struct SWaveStreamCalls;

    /// Passes the header on with its sizes left open, once; answers whether it went out.
    bool SendHeader();

    SF_VIRTUAL_IO m_target;
    void* m_targetData;
    /// What the library wrote from the start, until it writes elsewhere.
    std::vector<uint8_t> m_header;
    bool m_hasSentHeader = false;
};

} // namespace Quarx::HostApp
