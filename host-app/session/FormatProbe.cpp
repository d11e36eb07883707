/*
 * Finds out what a libsndfile format keeps by writing one silent frame with texts into memory and
 * reading it back. The library reaches that memory through a table of callbacks, which share one
 * buffer and one place between the writing and the reading pass. The writer must be closed and the
 * place set back to the start before the reader opens.
 */
#include "host-app/session/FormatProbe.h"

#include <algorithm>
#include <memory>
#include <sndfile.h>
#include <string>

namespace Quarx::HostApp {
namespace {

/// A file in memory, for the library's calls.
struct SMemoryFile {
    std::string bytes;
    // One place serves reads and writes alike, as in a file opened for both.
    sf_count_t place = 0;
};

SMemoryFile& From(void* data) {
    return *static_cast<SMemoryFile*>(data);
}

sf_count_t GetLength(void* data) {
    return std::ssize(From(data).bytes);
}

// A place before the start is refused and leaves the old one; one past the end is allowed, and the
// next write fills the gap.
sf_count_t Seek(sf_count_t offset, int whence, void* data) {
    SMemoryFile& file = From(data);
    const sf_count_t base = whence == SEEK_CUR ? file.place : whence == SEEK_END ? std::ssize(file.bytes) : 0;
    if (base + offset < 0)
        return -1;
    file.place = base + offset;
    return file.place;
}

sf_count_t Read(void* bytes, sf_count_t count, void* data) {
    SMemoryFile& file = From(data);
    // At or past the end this gives 0. With 10 bytes, place 8 and count 4, it gives 2.
    const sf_count_t done = std::clamp<sf_count_t>(std::ssize(file.bytes) - file.place, 0, count);
    std::copy_n(file.bytes.data() + file.place, done, static_cast<char*>(bytes));
    file.place += done;
    return done;
}

sf_count_t Write(const void* bytes, sf_count_t count, void* data) {
    SMemoryFile& file = From(data);
    // Grows but never shrinks, so going back to rewrite a header keeps what follows. With 44
    // bytes, 2 written at place 50 make 52, the gap filled with zeros.
    if (std::ssize(file.bytes) < file.place + count)
        file.bytes.resize(static_cast<size_t>(file.place + count));
    std::copy_n(static_cast<const char*>(bytes), count, file.bytes.data() + file.place);
    file.place += count;
    return count;
}

sf_count_t Tell(void* data) {
    return From(data).place;
}

// The order is the one that libsndfile's struct declares. The table holds no state: each probe's
// bytes come in through the data pointer.
SF_VIRTUAL_IO memoryCalls = {GetLength, Seek, Read, Write, Tell};

using FileHandle = std::unique_ptr<SNDFILE, int (*)(SNDFILE*)>;

/// Text that every container takes where it takes any, of a length that none treats otherwise.
constexpr const char* kProbeText = "probe";

} // namespace

SFormatProbe ProbeFormat(int format, int32_t sampleRate, int channelCount) {
    SMemoryFile memory;
    SF_INFO info = {};
    info.samplerate = sampleRate;
    info.channels = channelCount;
    info.format = format;
    {
        // The inner block closes the writer at its end, since the library may complete the header
        // only on closing.
        const FileHandle writer(sf_open_virtual(&memoryCalls, SFM_WRITE, &info, &memory), sf_close);
        if (!writer)
            return {};
        // Results are not looked at here: a kind that is refused simply does not come back below.
        for (int kind = SF_STR_FIRST; kind <= SF_STR_LAST; ++kind)
            sf_set_string(writer.get(), kind, kProbeText);
        const std::vector<double> frame(static_cast<size_t>(channelCount));
        if (sf_writef_double(writer.get(), frame.data(), 1) != 1)
            return {};
    }
    memory.place = 0;
    SF_INFO read = {};
    // A raw file has no header to read its format from.
    if ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_RAW)
        read = info;
    // For a raw file the rate read back is merely the one passed in.
    const FileHandle reader(sf_open_virtual(&memoryCalls, SFM_READ, &read, &memory), sf_close);
    if (!reader)
        return {};
    SFormatProbe probe = {true, read.samplerate};
    for (int kind = SF_STR_FIRST; kind <= SF_STR_LAST; ++kind) {
        // The text must come back exactly; one that was cut or added to does not count as kept.
        if (const char* const text = sf_get_string(reader.get(), kind); text && std::string(text) == kProbeText)
            probe.keptTexts.push_back(kind);
    }
    return probe;
}

} // namespace Quarx::HostApp
