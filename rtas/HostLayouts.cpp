/*
 * Maps channel counts to the host's stem formats through one table with a row for each layout
 * kind. HasLayoutOfKind puts the count of each bus, and then the main counts, through
 * GetStemFormat, and one unsupported count is enough to rule the kind out.
 */
#include "rtas/HostLayouts.h"

#include "audio/layout/LayoutQueries.h"
#include "platform/host/HostRecords.h"

namespace QuarxExt::RTASPlugin {
namespace {

using namespace Quarx::Audio::DSP;
using Quarx::Platform::Host::kNoStemFormat;

constexpr int kNone = kUnsupportedStemFormat;
constexpr int kMaxChannels = 8;

/// By layout kind, then by channel count.
constexpr int kStemFormats[][kMaxChannels + 1] = {
    {kNoStemFormat, 0, 1, 2, 3, 5, 6, 8, 10},
    {kNone, kNone, kNone, kNone, 4, kNone, 7, 9, kNone},
    {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone},
};

} // namespace

int GetStemFormat(int channels, int kind) {
    // An unknown kind gives kNoStemFormat, while a count outside 0 to 8 gives
    // kUnsupportedStemFormat. Four channels are 3 in the plain kind and 4 in the alternative one.
    if (kind < 0 || kind >= std::ssize(kStemFormats))
        return kNoStemFormat;
    return channels >= 0 && channels <= kMaxChannels ? kStemFormats[kind][channels] : kUnsupportedStemFormat;
}

SChannelCounts GetMainChannelCounts(const IIOConfiguration& configuration) {
    SChannelCounts counts = {GetInputBusChannelsCount(configuration, 0), GetOutputBusChannelsCount(configuration, 0)};
    NormalizeIOChannelCounts(counts.inputs, counts.outputs);
    return counts;
}

bool HasLayoutOfKind(const IIOConfiguration& configuration, int kind) {
    const auto hasFormat = [kind](int channels) { return GetStemFormat(channels, kind) != kUnsupportedStemFormat; };
    for (const IBusInfos* buses : {&configuration.GetInputBuses(), &configuration.GetOutputBuses()}) {
        for (const IBusInfo& bus : *buses) {
            if (!hasFormat(bus.GetChannelsCount()))
                return false;
        }
    }
    // These cover a side that lists no bus.
    const auto [inputs, outputs] = GetMainChannelCounts(configuration);
    return hasFormat(inputs) && hasFormat(outputs);
}

int CountBusChannels(const IBusInfos& buses, int busLimit) {
    int channels = 0;
    // Buses of 2, 1 and 1 channels with a limit of 2 give 3; a limit above the number of buses
    // takes them all.
    for (int bus = 0; bus < std::min(buses.GetCount(), busLimit); ++bus)
        channels += buses[bus].GetChannelsCount();
    return channels;
}

} // namespace QuarxExt::RTASPlugin
