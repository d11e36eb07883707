#pragma once

#include "host-app/session/OggPage.h"
#include "host-app/session/WaveHeader.h"

#include <cstdint>
#include <memory>
#include <sndfile.h>
#include <span>
#include <string>
#include <vector>

namespace Quarx::HostApp {

/// [owner] The FLAC stream that a stream of Ogg pages carries, given to libsndfile as native FLAC's bytes: the mapping
/// puts native FLAC's metadata blocks and frames into packets, one each, which the library's own reading of FLAC in Ogg
/// refuses as other programs write it. The pages are read in order, once, and checked by their sums; the stream ends
/// after the last page of the first FLAC stream, where another that follows does not play.
///
/// Of the metadata only the stream's information and its texts are kept, the only blocks that the library reads. The
/// first frame is read at once, so that a stream that is not FLAC is refused before the library opens it.
class COggFlacStream {
public:
    /// `source` gives the stream's bytes in order from its start, fewer than asked only at its end. It outlives this.
    explicit COggFlacStream(ReadBytes source);
    ~COggFlacStream();
    COggFlacStream(const COggFlacStream&) = delete;
    COggFlacStream& operator=(const COggFlacStream&) = delete;

    /// [any] Whether a stream that starts with these bytes is an Ogg page that opens a FLAC stream; `kPeekBytes` of
    /// them tell.
    static bool StartsOggFlac(std::span<const uint8_t> bytes);
    static constexpr int64_t kPeekBytes = OggPage::kFixedHeaderBytes + 255 + 5;

    /// [any] Of the FLAC stream whose first page starts with `start`, the frames that the last of its pages in `tail`
    /// counts to its end, or -1. The last `kTailBytes` of a file hold its last page.
    static int64_t FindLastGranule(std::span<const uint8_t> start, std::span<const uint8_t> tail);
    static constexpr int64_t kTailBytes = OggPage::kLongestPageBytes;

    /// The library's calls. The length is left open: the samples end where the pages do.
    static SF_VIRTUAL_IO& GetCalls();

    /// Of the native bytes, up to `count`: fewer only at the end.
    int64_t Read(void* bytes, int64_t count);
    /// Within the metadata before the first frame is read, within the frame last read, or forward; the place reached,
    /// or -1.
    int64_t Seek(int64_t offset, int whence);
    int64_t Tell() const { return m_place; }

    /// Whether the stream starts as FLAC does, which it is refused otherwise.
    bool HasMetadata() const { return !m_metadata.empty(); }
    /// Why the stream was refused, or why it ended before its last page, or nothing.
    const std::string& GetDamage() const { return m_damage; }
    /// Whether pages were damaged or lost, which are passed over.
    bool IsDamaged() const { return m_isDamaged; }
    /// Whether the bytes ended before the stream's last page.
    bool IsCutShort() const { return m_isCutShort; }
    /// Where another stream of pages starts, in the bytes of the source, after the last page of this one; or -1.
    int64_t GetNextStreamPlace() const { return m_nextStreamPlace; }
    /// The frames that the stream's last page read so far counts to its end, or -1.
    int64_t GetLastGranule() const { return m_lastGranule; }

private:
    struct SOgg;

    /// The native metadata, from the header packets, until the first frame, which it keeps as the packet.
    void ReadMetadata();
    /// The next packet of the stream into `m_packet`; false at its end.
    bool NextPacket();
    /// The next page of the stream into the decoder of packets; false at the end.
    bool NextPage();
    /// Looks at the page after the stream's last for another stream that starts there.
    void LookForNextStream();
    /// Numbers the frame in `m_packet` on from the one before it, where frames were lost between them.
    void NumberFrame();
    /// Takes more of the source into the decoder of pages; false where it ended.
    bool TakeSource();
    void Fail(std::string why);

    ReadBytes m_source;
    std::unique_ptr<SOgg> m_ogg;
    /// The native bytes from the start up to the first frame.
    std::vector<uint8_t> m_metadata;
    /// The packet last read, which starts at `m_packetStart` in the native bytes.
    std::vector<uint8_t> m_packet;
    int64_t m_packetStart = 0;
    int64_t m_place = 0;
    /// Of the source, the bytes of the pages read and of what was passed over.
    int64_t m_sourcePlace = 0;
    bool m_hasSourceEnded = false;
    bool m_hasLastPage = false;
    bool m_hasEnded = false;
    std::string m_damage;
    bool m_isDamaged = false;
    bool m_isCutShort = false;
    int64_t m_nextStreamPlace = -1;
    int64_t m_lastGranule = -1;
    /// What the next frame is numbered.
    uint64_t m_nextFrameNumber = 0;
};

} // namespace Quarx::HostApp
