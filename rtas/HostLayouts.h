#pragma once

#include "audio/layout/ProcessInfo.h"

// Between a filter's I/O configurations and the host's stem formats.
namespace QuarxExt::RTASPlugin {

/// The host knows two arrangements of four, six and seven channels.
enum ELayoutKind : int { kPlainLayout, kAlternativeLayout, kGenericLayout };

constexpr int kUnsupportedStemFormat = -100;

struct SChannelCounts {
    int inputs = 0;
    int outputs = 0;

    bool operator==(const SChannelCounts&) const = default;
};

/// `kUnsupportedStemFormat` for a count that the kind has no format for.
int GetStemFormat(int channels, int kind);

/// Those of the first bus on each side; a side without channels takes the other's count.
SChannelCounts GetMainChannelCounts(const Quarx::Audio::DSP::IIOConfiguration& configuration);

/// Whether the kind has a format for every bus.
bool HasLayoutOfKind(const Quarx::Audio::DSP::IIOConfiguration& configuration, int kind);

/// The channels of the first `busLimit` buses together.
int CountBusChannels(const Quarx::Audio::DSP::IBusInfos& buses, int busLimit);

} // namespace QuarxExt::RTASPlugin
