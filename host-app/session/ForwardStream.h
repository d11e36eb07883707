#pragma once

#include "host-app/session/HostBounds.h"
#include "host-app/session/NextFileWatch.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Quarx::HostApp {

/// [owner] Bytes from a descriptor that cannot seek, such as a pipe, for a reader that looks at a file's start before
/// it reads on: it can go back anywhere within the first `Bounds::kMaxRewindBytes`, and forward anywhere. What a seek
/// forward passes over is kept too, up to `Bounds::kMaxSkippedBytes` from the start, since a reader may skip the
/// samples to look at the chunks after them and then come back, and so is what it reads after such a seek until it
/// comes back. A seek beyond those reaches the end of the stream, as its reader sees it, until it seeks back: so a
/// reader that looks for chunks after samples of any length reads them as they come.
class CForwardStream {
public:
    /// Owns the descriptor, which it closes.
    explicit CForwardStream(int descriptor);
    ~CForwardStream();
    CForwardStream(const CForwardStream&) = delete;
    CForwardStream& operator=(const CForwardStream&) = delete;

    /// Up to `count` bytes, fewer only at the end or after a failure.
    int64_t Read(void* bytes, int64_t count);

    /// To an absolute place; -1 for one that it cannot reach: behind what was taken, only within the kept bytes. Reads
    /// beyond `Bounds::kMaxSkippedBytes` answer the end.
    int64_t Seek(int64_t place);
    int64_t Tell() const { return m_place; }

    /// Reads leave out the last `bytes` of the stream where they start with `start`: a header that its writer wrote
    /// once more after the samples. What may be that is held back until more comes after it.
    void DropTrailer(int64_t bytes, std::span<const uint8_t> start);

    /// The stream ends at `place` for reads, as where another file follows it, which is not taken.
    void EndAt(int64_t place) { m_end = place; }

    /// Reads end where another wave file starts among the samples at `samplesPlace`, in blocks of `blockBytes`; see
    /// `CNextFileWatch`. Not with a trailer to be left out.
    void WatchForNextFile(int64_t samplesPlace, int64_t blockBytes) {
        m_watch = std::make_unique<CNextFileWatch>(samplesPlace, blockBytes);
    }
    /// The same, for another file that `watch` finds.
    void Watch(std::unique_ptr<IStreamWatch> watch) { m_watch = std::move(watch); }
    /// Where reads found another file to start, or -1.
    int64_t GetNextFilePlace() const { return m_watch ? m_watch->GetFoundPlace() : -1; }

    /// Changes kept bytes, as a reader that comes back reads them: false where they are not all kept.
    bool Overwrite(int64_t place, std::span<const uint8_t> bytes);

    /// How far from the start the bytes that reads take are kept for coming back: `Bounds::kMaxRewindBytes`, or
    /// `Bounds::kMaxSkippedBytes` after a seek forward, as for the bytes that it passed over.
    int64_t GetReadKeptEnd() const;

    /// Why a read failed, or nothing.
    const std::string& GetFailure() const { return m_failure; }

    /// Where a read last came to the end of the bytes, since the last `ForgetEnd`; or -1.
    int64_t GetEndSeen() const { return m_endSeen; }
    void ForgetEnd() { m_endSeen = -1; }

private:
    int64_t ReadKept(void* bytes, int64_t count);
    /// Reads from the descriptor until `count` bytes are in, it ends or a read fails.
    int64_t ReadDescriptor(uint8_t* bytes, int64_t count);
    /// Up to `count` of the bytes after the place, without taking them: they are held for the reads that follow.
    int64_t Peek(uint8_t* bytes, int64_t count);
    /// The same, but for a trailer to be left out, see `DropTrailer`, and for bytes held by `Peek`.
    int64_t ReadHoldingTrailer(uint8_t* bytes, int64_t count);
    /// Holds bytes from the descriptor until `bytes` are held or it ends, which `m_hasEnded` then says.
    void HoldUpTo(int64_t bytes);
    /// Takes more bytes from the descriptor, and keeps them while they lie within the first `keptBytes` and follow
    /// the kept bytes without a gap.
    int64_t Take(uint8_t* bytes, int64_t count, int64_t keptBytes);

    int m_descriptor;
    std::vector<uint8_t> m_kept;
    int64_t m_taken = 0; ///< Bytes taken from the descriptor.
    int64_t m_place = 0;
    std::string m_failure;
    int64_t m_endSeen = -1;
    /// Where the stream ends before its descriptor does; or -1.
    int64_t m_end = -1;
    /// The trailer to be left out, see `DropTrailer`, and the bytes taken from the descriptor and held back for it.
    int64_t m_trailerBytes = 0;
    std::vector<uint8_t> m_trailerStart;
    std::vector<uint8_t> m_held;
    bool m_hasEnded = false;
    /// Whether the reader passed over bytes with a seek forward and has not come back since: what it reads then lies
    /// after the samples, and is kept as the bytes that it passed over are.
    bool m_isLookingAhead = false;
    std::unique_ptr<IStreamWatch> m_watch;
};

} // namespace Quarx::HostApp
