#pragma once

#include "audio/layout/ProcessInfo.h"
#include "foundation/core/Array.h"

// Questions about the layouts of a filter or processor. Only `QueryIOConfigurations` allocates.
namespace Quarx::Audio::DSP {

/// A side without channels takes the other's count; without any, both are stereo.
void NormalizeIOChannelCounts(int& inputs, int& outputs);
/// The configuration's counts, normalized.
void GetIOChannelCounts(const IIOConfiguration& configuration, int& inputs, int& outputs);

/// What to offer a host: one configuration for each pair of first-bus widths, ordered by inputs and then outputs.
/// Among equals, one with a side chain wins, then the one with the most output buses. {0} when none is listed.
Core::Array<int> QueryIOConfigurations(const IProcessInfo& info);

/// The listed configuration that matches or is nearest, by channels first and buses second; `kMainConfiguration` when
/// none is nearer than that. A negative channel count stands for the main configuration's.
int FindIOConfiguration(const IProcessInfo& info, int inputs, int outputs, int inputBuses, int outputBuses);

/// Lowers the set-up's channel counts to those of the nearest configuration.
void ClampToIOConfiguration(const IProcessInfo& info, ProcessingSetup& setup);

/// A side that has channels but lists no bus counts as one bus.
int GetInputBusesCount(const IIOConfiguration& configuration);
int GetOutputBusesCount(const IIOConfiguration& configuration);
int GetInputBusChannelsCount(const IIOConfiguration& configuration, int bus);
int GetOutputBusChannelsCount(const IIOConfiguration& configuration, int bus);
int GetMaxInputBusChannelsCount(const IProcessInfo& info, int bus);
int GetMaxOutputBusChannelsCount(const IProcessInfo& info, int bus);

/// These see listed buses only.
const IBusInfo* GetInputBus(const IIOConfiguration& configuration, int bus);
const IBusInfo* GetOutputBus(const IIOConfiguration& configuration, int bus);
bool HasSeveralInputBuses(const IIOConfiguration& configuration);
bool AnyConfigurationHasSeveralInputBuses(const IProcessInfo& info);
int GetMaxInputBusesCount(const IProcessInfo& info);
int GetMaxOutputBusesCount(const IProcessInfo& info);
/// Both maxima, but at least one output bus when there are input buses.
void GetMaxIOBusesCounts(const IProcessInfo& info, int& inputs, int& outputs);

/// These three let the main configuration stand in as entry 0 of an empty list.
/// An index outside the list gives the main configuration.
int GetIOConfigurationsCount(const IProcessInfo& info);
const IIOConfiguration& GetIOConfiguration(const IProcessInfo& info, int index);
int GetIOConfigurationIndex(const IProcessInfo& info, int index);

const IIOConfiguration& GetCurrentIOConfiguration(const IProcessInfo& info);

} // namespace Quarx::Audio::DSP
