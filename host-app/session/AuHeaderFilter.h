#pragma once

#include <array>
#include <cstdint>
#include <sndfile.h>

namespace Quarx::HostApp {

/// An .au file as libsndfile writes it, passed on to the calls of its target with a header of 28 bytes in place of
/// 24: readers expect the six words to be followed by an annotation of at least four bytes, and warn of a header
/// without one. The data offset says 28 and the annotation is empty; to a target that cannot go back, the length is
/// given as unknown, as the format allows, since the true one could never replace it. One thread at a time.
class CAuHeaderFilter {
public:
    /// The target's calls and data are borrowed.
    CAuHeaderFilter(const SF_VIRTUAL_IO& target, void* targetData, bool targetCanGoBack);

    /// The library's calls, with this filter as their data.
    static SF_VIRTUAL_IO& GetWritingCalls();

private:
    static constexpr int64_t kLibraryHeaderBytes = 24;
    static constexpr int64_t kHeaderBytes = 28;

    static sf_count_t GetLength(void* data);
    static sf_count_t Seek(sf_count_t offset, int whence, void* data);
    static sf_count_t Read(void* bytes, sf_count_t count, void* data);
    static sf_count_t Write(const void* bytes, sf_count_t count, void* data);
    static sf_count_t Tell(void* data);

    /// Keeps what falls into the library's header, and passes the whole header on once the library has written it.
    /// Answers whether that went out.
    bool TakeHeader(const uint8_t* bytes, int64_t count);
    /// Where a byte of the library's lies in the target.
    int64_t GetTargetPlace(int64_t place) const;

    SF_VIRTUAL_IO m_target;
    void* m_targetData;
    bool m_targetCanGoBack;
    std::array<uint8_t, kLibraryHeaderBytes> m_header = {};
    int64_t m_headerBytes = 0; ///< How far the library has written its header.
    int64_t m_place = 0;       ///< Where the library writes next, in its own file.
};

} // namespace Quarx::HostApp
