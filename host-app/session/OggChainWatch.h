#pragma once

#include "host-app/session/StreamWatch.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quarx::HostApp {

class CFileReadStream;

/// [owner] Finds where another Ogg stream follows the first, as `cat first.ogg second.ogg` leaves them and recorders
/// of streams write them: the first page of a stream, right after the last page of the first one. It follows the
/// pages' headers as reads pass them, in order; bytes that start no page, as where pages were damaged, end the watch,
/// as the page after the first stream's last does.
class COggChainWatch : public IStreamWatch {
public:
    int64_t CountBefore(int64_t place, std::span<const uint8_t> bytes, const Peek& peek) override;
    int64_t GetFoundPlace() const override { return m_foundPlace; }

    /// Whether the bytes followed held the first stream's last page whole.
    bool HasLastPage() const { return m_lastPageEnd >= 0 && m_followed >= m_lastPageEnd; }

    /// How a file's first stream ends.
    struct SFileEnd {
        bool hasLastPage = false;     ///< Whether its last page is whole in the file.
        int64_t nextStreamPlace = -1; ///< Where another stream follows it, or -1.
    };
    /// [any] Of a regular file of `length` bytes. The file is read whole only where its last page is another stream's.
    /// The place is left anywhere.
    static SFileEnd FindInFile(CFileReadStream& stream, int64_t length);

private:
    /// Whether another stream starts at the page at `place`, which the read at `readPlace` holds from there on.
    bool StartsStream(int64_t place, int64_t readPlace, std::span<const uint8_t> bytes, const Peek& peek) const;
    /// Takes a byte of a page's header.
    void TakeHeaderByte(uint8_t byte);

    /// Of the stream from its start, the bytes followed.
    int64_t m_followed = 0;
    int64_t m_pageStart = 0;
    /// Where the page ends, once its header is whole; or -1.
    int64_t m_pageEnd = -1;
    std::vector<uint8_t> m_header;
    std::optional<int64_t> m_serial;
    /// Where the first stream's last page ends, or -1.
    int64_t m_lastPageEnd = -1;
    /// Whether nothing more is to be found: after the page that follows the first stream's last, or after bytes that
    /// start no page.
    bool m_isDone = false;
    int64_t m_foundPlace = -1;
};

} // namespace Quarx::HostApp
