/*
 * Answers questions about a main configuration and its list of supported ones. Each side is
 * reduced to a channel count and its listed buses, so inputs and outputs follow the same rules.
 * The choice of what to offer, the search for the nearest configuration and the maxima of bus
 * widths build on that view. Nothing is cached, so each call reads the configurations anew.
 */
#include "audio/layout/LayoutQueries.h"

#include <cstdlib>
#include <map>

namespace Quarx::Audio::DSP {
namespace {

constexpr int kStereo = 2;
constexpr int kMaxChannelsWithoutBuses = 8;
constexpr int kMaxChannelsOfBus = 9;

/// The inputs or the outputs of a configuration.
struct SSide {
    int CountBuses() const { return buses.GetCount() > 0 ? buses.GetCount() : std::min(channels, 1); }

    const IBusInfo* FindBus(int bus) const { return bus >= 0 && bus < buses.GetCount() ? &buses[bus] : nullptr; }

    int CountChannelsOfBus(int bus) const {
        if (const IBusInfo* listed = FindBus(bus))
            return listed->GetChannelsCount();
        // Bus 0 gets here only when the side lists no buses, since otherwise it would have been
        // found above.
        return bus == 0 ? channels : 0;
    }

    bool HasUsableBuses() const {
        for (const IBusInfo& bus : buses) {
            if (bus.GetChannelsCount() < 1 || bus.GetChannelsCount() > kMaxChannelsOfBus)
                return false;
        }
        // An empty list passes too, so a side without buses does not rule out a configuration
        // whose other side lists some.
        return true;
    }

    int channels;
    // Refers to the configuration's own list, so an SSide must not outlive the configuration.
    const IBusInfos& buses;
};

SSide InputSide(const IIOConfiguration& configuration) {
    return {configuration.GetInputs().GetCount(), configuration.GetInputBuses()};
}

SSide OutputSide(const IIOConfiguration& configuration) {
    return {configuration.GetOutputs().GetCount(), configuration.GetOutputBuses()};
}

int GetMaximum(const IProcessInfo& info, auto measure) {
    // Starting from the main configuration gives an answer for an empty list, and lets the main
    // one exceed the listed ones.
    int maximum = measure(info);
    for (const IIOConfiguration& configuration : info.GetSupportedConfigurations())
        maximum = std::max(maximum, measure(configuration));
    return maximum;
}

bool ListsNothing(const IProcessInfo& info) {
    return info.GetSupportedConfigurations().GetCount() == 0;
}

bool CanBeOffered(const IIOConfiguration& configuration) {
    const SSide inputs = InputSide(configuration);
    const SSide outputs = OutputSide(configuration);
    if (inputs.buses.GetCount() == 0 && outputs.buses.GetCount() == 0)
        return std::max(inputs.channels, outputs.channels) <= kMaxChannelsWithoutBuses;
    return inputs.HasUsableBuses() && outputs.HasUsableBuses();
}

std::pair<bool, int> GetOfferRank(const IIOConfiguration& configuration) {
    // Pairs compare their first members first: two input buses with 1 output bus rank above one
    // input bus with 3 output buses.
    return {HasSeveralInputBuses(configuration), configuration.GetOutputBuses().GetCount()};
}

/// How far a configuration is from a request. Bus distances are negative when it has too few.
struct SDistance {
    int GetBuses() const { return std::abs(inputBuses) + std::abs(outputBuses); }

    bool IsShorterThan(const SDistance& other) const {
        if (channels != other.channels)
            return channels < other.channels;
        // At equal channel distance, a configuration with too few buses on a side cannot replace
        // one that has enough there. If 2 input buses are asked for, one with 1 (-1) does not
        // displace one with 4 (+2), although it is nearer. The one with 4 does not displace the
        // one with 1 either, so the order of the search can decide.
        return (inputBuses >= 0 || other.inputBuses < 0) && (outputBuses >= 0 || other.outputBuses < 0) &&
               GetBuses() < other.GetBuses();
    }

    int channels;
    int inputBuses;
    int outputBuses;
};

} // namespace

void NormalizeIOChannelCounts(int& inputs, int& outputs) {
    // Inputs are settled first so that outputs can copy them: 0 and 0 become 2 and 2, 0 and 6
    // become 6 and 6, 1 and 0 become 1 and 1.
    if (inputs == 0)
        inputs = outputs == 0 ? kStereo : outputs;
    if (outputs == 0)
        outputs = inputs;
}

void GetIOChannelCounts(const IIOConfiguration& configuration, int& inputs, int& outputs) {
    inputs = configuration.GetInputs().GetCount();
    outputs = configuration.GetOutputs().GetCount();
    NormalizeIOChannelCounts(inputs, outputs);
}

Core::Array<int> QueryIOConfigurations(const IProcessInfo& info) {
    if (ListsNothing(info))
        return {0};

    const auto& listed = info.GetSupportedConfigurations();
    std::map<std::pair<int, int>, int> indexByWidths;
    for (int index = 0; index < listed.GetCount(); ++index) {
        const IIOConfiguration& candidate = listed[index];
        if (!CanBeOffered(candidate))
            continue;
        const std::pair widths(GetInputBusChannelsCount(candidate, 0), GetOutputBusChannelsCount(candidate, 0));
        // The index is stored only for new widths; otherwise this is the one chosen earlier. The
        // comparison below is strict, so among equal ranks the lower index stays. The map's sorted
        // keys later give the result its order.
        int& chosen = indexByWidths.try_emplace(widths, index).first->second;
        if (GetOfferRank(candidate) > GetOfferRank(listed[chosen]))
            chosen = index;
    }

    Core::Array<int> offered;
    for (const auto& [widths, index] : indexByWidths)
        offered.Append(index);
    // This can be empty although configurations are listed, when none of them passes CanBeOffered.
    return offered;
}

int FindIOConfiguration(const IProcessInfo& info, int inputs, int outputs, int inputBuses, int outputBuses) {
    inputs = inputs < 0 ? info.GetInputs().GetCount() : inputs;
    outputs = outputs < 0 ? info.GetOutputs().GetCount() : outputs;
    const auto measure = [&](const IIOConfiguration& configuration) {
        const SSide in = InputSide(configuration);
        const SSide out = OutputSide(configuration);
        return SDistance{std::abs(in.channels - inputs) + std::abs(out.channels - outputs),
                         in.CountBuses() - inputBuses, out.CountBuses() - outputBuses};
    };

    const auto& listed = info.GetSupportedConfigurations();
    int nearest = kMainConfiguration;
    // The main configuration is the one to beat and keeps its place on a tie. A listed
    // configuration that matches exactly is still returned at once, even if the main one matches
    // too.
    SDistance shortest = measure(info);
    for (int index = 0; index < listed.GetCount(); ++index) {
        const SDistance distance = measure(listed[index]);
        if (distance.channels == 0 && distance.GetBuses() == 0)
            return index;
        if (distance.IsShorterThan(shortest)) {
            nearest = index;
            shortest = distance;
        }
    }
    return nearest;
}

void ClampToIOConfiguration(const IProcessInfo& info, ProcessingSetup& setup) {
    // With 0 buses asked for, no configuration has too few, so equal channel distances are settled
    // in favour of fewer buses. The counts are only ever lowered: against a nearest 2 in and 2
    // out, 6 and 6 become 2 and 2, while 1 and 2 stay.
    const int index = FindIOConfiguration(info, setup.inputChannels, setup.outputChannels, 0, 0);
    const IIOConfiguration& nearest = GetIOConfiguration(info, index);
    setup.inputChannels = std::min(setup.inputChannels, nearest.GetInputs().GetCount());
    setup.outputChannels = std::min(setup.outputChannels, nearest.GetOutputs().GetCount());
}

int GetInputBusesCount(const IIOConfiguration& configuration) {
    return InputSide(configuration).CountBuses();
}

int GetOutputBusesCount(const IIOConfiguration& configuration) {
    return OutputSide(configuration).CountBuses();
}

int GetInputBusChannelsCount(const IIOConfiguration& configuration, int bus) {
    return InputSide(configuration).CountChannelsOfBus(bus);
}

int GetOutputBusChannelsCount(const IIOConfiguration& configuration, int bus) {
    return OutputSide(configuration).CountChannelsOfBus(bus);
}

int GetMaxInputBusChannelsCount(const IProcessInfo& info, int bus) {
    return GetMaximum(info, [bus](const IIOConfiguration& each) { return GetInputBusChannelsCount(each, bus); });
}

int GetMaxOutputBusChannelsCount(const IProcessInfo& info, int bus) {
    return GetMaximum(info, [bus](const IIOConfiguration& each) { return GetOutputBusChannelsCount(each, bus); });
}

const IBusInfo* GetInputBus(const IIOConfiguration& configuration, int bus) {
    // Null for bus 0 of a side that lists none, even where GetInputBusChannelsCount answers the
    // side's channels.
    return InputSide(configuration).FindBus(bus);
}

const IBusInfo* GetOutputBus(const IIOConfiguration& configuration, int bus) {
    return OutputSide(configuration).FindBus(bus);
}

bool HasSeveralInputBuses(const IIOConfiguration& configuration) {
    return configuration.GetInputBuses().GetCount() > 1;
}

bool AnyConfigurationHasSeveralInputBuses(const IProcessInfo& info) {
    // The main configuration is asked only when the list is empty, whereas GetMaxInputBusesCount
    // includes it every time.
    for (int index = 0; index < GetIOConfigurationsCount(info); ++index) {
        if (HasSeveralInputBuses(GetIOConfiguration(info, index)))
            return true;
    }
    return false;
}

int GetMaxInputBusesCount(const IProcessInfo& info) {
    return GetMaximum(info, [](const IIOConfiguration& each) { return each.GetInputBuses().GetCount(); });
}

int GetMaxOutputBusesCount(const IProcessInfo& info) {
    return GetMaximum(info, [](const IIOConfiguration& each) { return each.GetOutputBuses().GetCount(); });
}

void GetMaxIOBusesCounts(const IProcessInfo& info, int& inputs, int& outputs) {
    inputs = GetMaxInputBusesCount(info);
    // Maxima of 2 input buses and no output bus give 2 and 1; no buses at all give 0 and 0.
    outputs = std::max(GetMaxOutputBusesCount(info), std::min(inputs, 1));
}

int GetIOConfigurationsCount(const IProcessInfo& info) {
    return std::max(info.GetSupportedConfigurations().GetCount(), 1);
}

const IIOConfiguration& GetIOConfiguration(const IProcessInfo& info, int index) {
    const auto& listed = info.GetSupportedConfigurations();
    return index >= 0 && index < listed.GetCount() ? listed[index] : info;
}

int GetIOConfigurationIndex(const IProcessInfo& info, int index) {
    // Translates the 0 that QueryIOConfigurations answers for an empty list; other indices pass
    // through unchanged.
    return index == 0 && ListsNothing(info) ? kMainConfiguration : index;
}

const IIOConfiguration& GetCurrentIOConfiguration(const IProcessInfo& info) {
    return GetIOConfiguration(info, info.GetCurrentConfigurationIndex());
}

} // namespace Quarx::Audio::DSP
