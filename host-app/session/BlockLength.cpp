#include "host-app/session/BlockLength.h"

#include <sndfile.h>

#include <charconv>
#include <string_view>

namespace Quarx::HostApp {
namespace {

/// Frames in a block of these encodings where the file does not say: a frame of GSM 6.10 as it stands alone.
constexpr int64_t kGsmFrames = 160;
/// Frames in a block of 24-bit PAF, whose header counts none: its writer pads the last one with silence.
constexpr int64_t kPaf24Frames = 10;
/// The library's report of a file is short: a few lines a chunk.
constexpr int kReportBytes = 4096;

/// The number after the first `label` that follows `after` in the report, or -1.
int64_t FindNumber(std::string_view report, std::string_view after, std::string_view label) {
    const size_t section = report.find(after);
    if (section == std::string_view::npos)
        return -1;
    const size_t line = report.find(label, section);
    if (line == std::string_view::npos)
        return -1;
    const size_t start = report.find_first_of("0123456789", line + label.size());
    int64_t number = -1;
    if (start == std::string_view::npos ||
        std::from_chars(report.data() + start, report.data() + report.size(), number).ec != std::errc())
        return -1;
    return number;
}

} // namespace

SBlockLength SBlockLength::Find(sf_private_tag* file, int format) {
    const int encoding = format & SF_FORMAT_SUBMASK;
    if ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_PAF && encoding == SF_FORMAT_PCM_24)
        return {kPaf24Frames, -1};
    if (encoding != SF_FORMAT_GSM610 && encoding != SF_FORMAT_IMA_ADPCM && encoding != SF_FORMAT_MS_ADPCM)
        return {};
    char text[kReportBytes] = {};
    sf_command(file, SFC_GET_LOG_INFO, text, sizeof text);
    const std::string_view report(text);
    SBlockLength length;
    length.blockFrames = FindNumber(report, "fmt ", "Samples/Block");
    if (length.blockFrames <= 0)
        length.blockFrames = encoding == SF_FORMAT_GSM610 ? kGsmFrames : 0;
    length.countedFrames = FindNumber(report, "\nfact", "frames");
    return length;
}

} // namespace Quarx::HostApp
