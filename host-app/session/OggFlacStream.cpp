/*
 * Turns FLAC in Ogg into a native FLAC byte stream that libsndfile reads through the calls of
 * `GetCalls`. The constructor builds `m_metadata` from the header packets; after it, `Read` hands
 * out one packet at a time, fetched by `NextPacket` from pages that `NextPage` takes out of the
 * source. `m_place` is the reader's place in the native stream, `m_packetStart` the place there of
 * the packet held, and `m_sourcePlace` counts the Ogg bytes used. Earlier packets are not kept,
 * which limits how far `Seek` can go back.
 */
#include "host-app/session/OggFlacStream.h"

#include "host-app/session/FlacFrameNumber.h"
#include "host-app/session/HostBounds.h"
#include "host-app/session/OggPage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <ogg/ogg.h>

namespace Quarx::HostApp {
namespace {

using namespace OggPage;

/// The first packet: the mapping's mark, its version, the count of header packets, then native FLAC's start and the
/// block of the stream's information.
constexpr uint8_t kMappingMark[] = {0x7F, 'F', 'L', 'A', 'C'};
constexpr uint8_t kMappingMajorVersion = 1;
constexpr size_t kMajorVersionPlace = 5;
// Past five bytes of mark, two of version and two for the count of header packets.
constexpr size_t kNativeStartPlace = 9;
constexpr uint8_t kNativeMark[] = {'f', 'L', 'a', 'C'};
constexpr size_t kBlockHeaderBytes = 4;
constexpr size_t kInformationBytes = 34;
// 9 + 4 + 4 + 34 = 51 bytes, of which the last 42 become the start of the native stream.
constexpr size_t kFirstPacketBytes = kNativeStartPlace + sizeof kNativeMark + kBlockHeaderBytes + kInformationBytes;

/// A metadata block's header: whether it is the last, its kind, and its length in three bytes.
constexpr uint8_t kLastBlockFlag = 0x80;
constexpr uint8_t kBlockKindMask = 0x7F;
constexpr uint8_t kInformationBlock = 0;
constexpr uint8_t kCommentBlock = 4;
/// Every frame starts with its sync code, whose first byte no metadata block has.
constexpr uint8_t kFrameSyncByte = 0xFF;

/// Bytes of the source taken at once.
constexpr long kSourceChunkBytes = 4096;

bool Starts(std::span<const uint8_t> bytes, std::span<const uint8_t> mark, size_t place = 0) {
    return bytes.size() >= place + mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin() + place);
}

std::span<const uint8_t> CaptureBytes() {
    return {reinterpret_cast<const uint8_t*>(kCapture.data()), kCapture.size()};
}

} // namespace

// Owns libogg's states, which hold buffers of their own; a copy would free them twice. The
// stream's state is set up only once a page has given its serial, so `hasStream` decides whether
// it is cleared.
struct COggFlacStream::SOgg {
    SOgg() { ogg_sync_init(&sync); }
    ~SOgg() {
        ogg_sync_clear(&sync);
        if (hasStream)
            ogg_stream_clear(&stream);
    }
    SOgg(const SOgg&) = delete;
    SOgg& operator=(const SOgg&) = delete;

    ogg_sync_state sync = {};
    ogg_stream_state stream = {};
    bool hasStream = false;
};

// Calls the source before it returns, until the first frame is held or the stream ends.
COggFlacStream::COggFlacStream(ReadBytes source) : m_source(std::move(source)), m_ogg(std::make_unique<SOgg>()) {
    ReadMetadata();
}

// Defined here, where `SOgg` is complete, as the `unique_ptr` needs to delete it.
COggFlacStream::~COggFlacStream() = default;

bool COggFlacStream::StartsOggFlac(std::span<const uint8_t> bytes) {
    if (bytes.size() < kFixedHeaderBytes || !Starts(bytes, CaptureBytes()) || (bytes[kKindPlace] & kFirstPageKind) == 0)
        return false;
    // The packet starts after the segment table, which has one byte for each segment: with one
    // segment, one byte past the fixed header.
    return Starts(bytes, kMappingMark, kFixedHeaderBytes + bytes[kSegmentCountPlace]);
}

// Gives the last count of frames that the first stream's pages in `tail` carry, or -1 where there
// is none. `start` only lends its serial, so pages of other streams in the tail are left out.
int64_t COggFlacStream::FindLastGranule(std::span<const uint8_t> start, std::span<const uint8_t> tail) {
    if (start.size() < kFixedHeaderBytes)
        return -1;
    const uint32_t serial = ReadSerial(start.data());
    SOgg ogg;
    char* const buffer = ogg_sync_buffer(&ogg.sync, std::ssize(tail));
    if (!buffer)
        return -1;
    std::copy(tail.begin(), tail.end(), buffer);
    ogg_sync_wrote(&ogg.sync, std::ssize(tail));
    int64_t granule = -1;
    ogg_page page;
    // The call gives 0 when the tail is used up and a negative count for bytes passed over, as at
    // a tail that begins in the middle of a page.
    for (long length = 0; (length = ogg_sync_pageseek(&ogg.sync, &page)) != 0;) {
        if (length < 0 || static_cast<uint32_t>(ogg_page_serialno(&page)) != serial)
            continue;
        // A header's page counts nothing, but the last page counts every frame, none as well.
        if (ogg_page_granulepos(&page) > 0 || (ogg_page_eos(&page) && ogg_page_granulepos(&page) == 0))
            granule = ogg_page_granulepos(&page);
    }
    return granule;
}

// One table serves every stream, since the object comes as `data`. The length is not known ahead,
// so the largest count stands for it, and there is no call for writing.
SF_VIRTUAL_IO& COggFlacStream::GetCalls() {
    static SF_VIRTUAL_IO calls = {
        [](void*) -> sf_count_t { return SF_COUNT_MAX; },
        [](sf_count_t offset, int whence, void* data) -> sf_count_t {
            return static_cast<COggFlacStream*>(data)->Seek(offset, whence);
        },
        [](void* bytes, sf_count_t count, void* data) -> sf_count_t {
            return static_cast<COggFlacStream*>(data)->Read(bytes, count);
        },
        nullptr,
        [](void* data) -> sf_count_t { return static_cast<COggFlacStream*>(data)->Tell(); },
    };
    return calls;
}

// Builds the native start: the mark, the block of information and the comment blocks. Blocks of
// other kinds are dropped. The loop stops with the first frame already in `m_packet`, so that
// frame is numbered here and not in `Read`.
void COggFlacStream::ReadMetadata() {
    if (!NextPacket() || !Starts(m_packet, kMappingMark) || m_packet.size() < kFirstPacketBytes ||
        m_packet[kMajorVersionPlace] != kMappingMajorVersion || !Starts(m_packet, kNativeMark, kNativeStartPlace) ||
        (m_packet[kNativeStartPlace + sizeof kNativeMark] & kBlockKindMask) != kInformationBlock) {
        Fail("its first Ogg packet does not start a FLAC stream");
        return;
    }
    m_metadata.assign(m_packet.begin() + kNativeStartPlace, m_packet.begin() + kFirstPacketBytes);
    // The length of the block of information is the mapping's, whatever the packet says.
    m_metadata[sizeof kNativeMark] = kInformationBlock;
    m_metadata[sizeof kNativeMark + 3] = kInformationBytes;
    size_t lastBlock = sizeof kNativeMark;
    while (NextPacket() && (m_packet.empty() || m_packet.front() != kFrameSyncByte)) {
        if (m_sourcePlace > Bounds::kMaxOggFlacMetadataBytes) {
            Fail("its FLAC metadata runs past " + std::to_string(Bounds::kMaxOggFlacMetadataBytes) + " bytes");
            m_metadata.clear();
            return;
        }
        if (m_packet.size() < kBlockHeaderBytes || (m_packet.front() & kBlockKindMask) != kCommentBlock)
            continue;
        // A packet holds one block: its length is the packet's, which the pages' sums vouch for.
        const size_t length = m_packet.size() - kBlockHeaderBytes;
        lastBlock = m_metadata.size();
        // The length goes in with its high byte first: 300 becomes 0, 1, 44. The bound on a packet
        // keeps it within three bytes.
        m_metadata.insert(m_metadata.end(), {kCommentBlock, static_cast<uint8_t>(length >> 16),
                                             static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)});
        m_metadata.insert(m_metadata.end(), m_packet.begin() + kBlockHeaderBytes, m_packet.end());
    }
    m_metadata[lastBlock] |= kLastBlockFlag;
    NumberFrame();
    m_packetStart = std::ssize(m_metadata);
    m_place = 0;
}

// Puts the next whole packet into `m_packet`, or empties it and returns false at the end. The
// bytes are copied because libogg's own are good only until its stream is used again.
bool COggFlacStream::NextPacket() {
    while (!m_hasEnded) {
        ogg_packet packet;
        const int got = m_ogg->hasStream ? ogg_stream_packetout(&m_ogg->stream, &packet) : 0;
        if (got > 0) {
            m_packet.assign(packet.packet, packet.packet + packet.bytes);
            return true;
        }
        // A hole where pages were lost; the packets after it are whole.
        if (got < 0) {
            m_isDamaged = true;
            continue;
        }
        // Looked at only once the last page's packets have all been taken out.
        if (m_hasLastPage) {
            m_hasEnded = true;
            LookForNextStream();
        } else if (!NextPage()) {
            m_hasEnded = true;
        }
    }
    m_packet.clear();
    return false;
}

// Gives the next page of this stream to libogg; its first page fixes the serial. False means the
// source ran out before a last page, or `Fail` was called.
bool COggFlacStream::NextPage() {
    ogg_page page;
    while (true) {
        const long length = ogg_sync_pageseek(&m_ogg->sync, &page);
        if (length == 0) {
            if (TakeSource())
                continue;
            m_isCutShort = m_damage.empty();
            return false;
        }
        // Bytes passed over, where a page's sum was wrong or no page started.
        if (length < 0) {
            // `length` is negative here, so this adds the bytes passed over and keeps
            // `m_sourcePlace` in step with the source.
            m_sourcePlace -= length;
            m_isDamaged = true;
            continue;
        }
        m_sourcePlace += length;
        if (!m_ogg->hasStream) {
            if (ogg_stream_init(&m_ogg->stream, ogg_page_serialno(&page)) != 0) {
                Fail("out of memory");
                return false;
            }
            m_ogg->hasStream = true;
        }
        // Pages of another stream among this one's.
        if (ogg_page_serialno(&page) != m_ogg->stream.serialno)
            continue;
        ogg_stream_pagein(&m_ogg->stream, &page);
        // What is buffered and not yet taken out bounds a packet that goes on from page to page
        // without an end.
        if (m_ogg->stream.body_fill - m_ogg->stream.body_returned > Bounds::kMaxOggPacketBytes) {
            Fail("an Ogg packet of it runs past " + std::to_string(Bounds::kMaxOggPacketBytes) + " bytes");
            return false;
        }
        // A position of -1 marks a page on which no packet ends, so the count before it stands.
        if (ogg_page_granulepos(&page) >= 0)
            m_lastGranule = ogg_page_granulepos(&page);
        m_hasLastPage = ogg_page_eos(&page) != 0;
        return true;
    }
}

// Looks past the last page for the next one, through no more than about a page's length of other
// bytes. `m_sourcePlace` is not moved over the page found, so it is that page's start.
void COggFlacStream::LookForNextStream() {
    const int64_t end = m_sourcePlace;
    ogg_page page;
    while (m_sourcePlace - end <= kLongestPageBytes) {
        const long length = ogg_sync_pageseek(&m_ogg->sync, &page);
        if (length == 0 && !TakeSource())
            return;
        if (length < 0)
            m_sourcePlace -= length;
        if (length > 0) {
            if (ogg_page_bos(&page))
                m_nextStreamPlace = m_sourcePlace;
            return;
        }
    }
}

// Adds a chunk to libogg's buffer. After an end, an error or a lack of memory the source is not
// called again.
bool COggFlacStream::TakeSource() {
    if (m_hasSourceEnded)
        return false;
    char* const buffer = ogg_sync_buffer(&m_ogg->sync, kSourceChunkBytes);
    const int64_t taken = buffer ? m_source(buffer, kSourceChunkBytes) : 0;
    ogg_sync_wrote(&m_ogg->sync, std::max<long>(static_cast<long>(taken), 0));
    m_hasSourceEnded = taken <= 0;
    return !m_hasSourceEnded;
}

// Makes the frames' numbers run on without a gap, whatever the packets carry. Where 7 is expected
// and a frame says 12, it is rewritten to 7 and the count goes on from 7. A packet whose number
// cannot be read is passed on as it is.
void COggFlacStream::NumberFrame() {
    std::optional<SFlacFrameNumber> number = SFlacFrameNumber::Read(m_packet);
    if (!number)
        return;
    if (number->number != m_nextFrameNumber) {
        std::vector<uint8_t> renumbered = number->Renumber(m_packet, m_nextFrameNumber);
        if (!renumbered.empty())
            m_packet = std::move(renumbered);
        number->number = m_nextFrameNumber;
    }
    m_nextFrameNumber = number->GetNext();
}

void COggFlacStream::Fail(std::string why) {
    // The first reason is kept, as later ones may only follow from it.
    if (m_damage.empty())
        m_damage = std::move(why);
    m_hasEnded = true;
}

int64_t COggFlacStream::Read(void* bytes, int64_t count) {
    auto* const target = static_cast<uint8_t*>(bytes);
    int64_t done = 0;
    while (done < count) {
        const std::vector<uint8_t>& from = m_place < m_packetStart ? m_metadata : m_packet;
        const int64_t fromStart = m_place < m_packetStart ? 0 : m_packetStart;
        // With 42 bytes of metadata and a first frame of 100, place 50 is byte 8 of the frame and
        // 92 bytes are available.
        const int64_t available = fromStart + std::ssize(from) - m_place;
        if (available <= 0) {
            // At the end `NextPacket` empties `m_packet`, so reading again adds nothing here.
            m_packetStart += std::ssize(m_packet);
            if (!NextPacket())
                break;
            NumberFrame();
            continue;
        }
        const int64_t length = std::min(count - done, available);
        std::copy_n(from.begin() + (m_place - fromStart), length, target + done);
        m_place += length;
        done += length;
    }
    return done;
}

// Moves freely within what is held and goes forward by reading. With metadata to 42 and a first
// frame to 142, going back to 0 works until the second packet is taken; after that, 100 gives -1.
// A place from the end is refused, since the length is not known.
int64_t COggFlacStream::Seek(int64_t offset, int whence) {
    if (whence == SEEK_CUR)
        offset += m_place;
    else if (whence != SEEK_SET)
        return -1;
    const int64_t metadataEnd = std::ssize(m_metadata);
    // The metadata is kept, but only the first frame comes after it.
    if (offset < 0 || (offset < m_packetStart && (offset > metadataEnd || m_packetStart != metadataEnd)))
        return -1;
    if (offset <= std::max(metadataEnd, m_packetStart + std::ssize(m_packet))) {
        m_place = offset;
        return offset;
    }
    std::array<uint8_t, kSourceChunkBytes> passed;
    while (m_place < offset) {
        // A stream that ends before `offset` gives -1 and leaves the place at its end.
        if (Read(passed.data(), std::min<int64_t>(offset - m_place, std::ssize(passed))) == 0)
            return -1;
    }
    return m_place;
}

} // namespace Quarx::HostApp
