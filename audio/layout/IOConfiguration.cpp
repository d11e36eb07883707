/*
 * Builds, copies and compares layouts made of channels and buses for each side. Adding a bus also
 * sets the side's channel count, so buses added one after another lie end to end. Setting a
 * channel count directly leaves the buses as they are. Copies and comparisons read through the
 * interfaces, so the source or operand may be another implementation.
 */
#include "audio/layout/IOConfiguration.h"

#include "foundation/core/TextFunctions.h"

namespace Quarx::Audio::DSP {
namespace {

using DataModel::CObjectInfo;
using DataModel::IConstObjectInfo;

void ResizeChannels(CIOConfiguration::Channels& channels, int count, const char* newName) {
    // Growth happens here so that new channels get their name; Resize then has only surplus
    // channels to remove.
    while (channels.GetCount() < count)
        channels.Append(std::make_unique<CObjectInfo>(newName));
    channels.Resize(count);
}

/// Answers the channel after the new bus.
int AppendBus(CIOConfiguration::Buses& buses, const char* name, int channelsCount) {
    const int last = buses.GetCount() - 1;
    // After a two-channel bus at 0, a six-channel bus starts at 2, and the answer 8 becomes the
    // side's channel count. The first bus starts at 0 whatever channels the side already has.
    const int firstChannel = last < 0 ? 0 : buses[last].GetFirstChannel() + buses[last].GetChannelsCount();
    buses.Append(std::make_unique<CBusInfo>(name, channelsCount, firstChannel));
    return firstChannel + channelsCount;
}

void CopyChannels(CIOConfiguration::Channels& channels, const IChannelInfos& source) {
    channels.Resize(source.GetCount());
    for (int index = 0; index < source.GetCount(); ++index)
        channels[index].CopyFrom(source[index]);
}

void CopyBuses(CIOConfiguration::Buses& buses, const IBusInfos& source) {
    buses.Resize(source.GetCount());
    // Each source bus is turned into a CBusInfo first, as the source may be of another class.
    for (int index = 0; index < source.GetCount(); ++index)
        buses[index] = CBusInfo(source[index]);
}

bool AreEqual(const IConstObjectInfo& a, const IConstObjectInfo& b) {
    return Core::SafeStrEqual(a.GetName(), b.GetName()) && Core::SafeStrEqual(a.GetDescription(), b.GetDescription());
}

bool AreEqual(const IBusInfo& a, const IBusInfo& b) {
    // The cast selects the overload that compares texts; with two IBusInfo arguments this function
    // would call itself.
    return a.GetFirstChannel() == b.GetFirstChannel() && a.GetChannelsCount() == b.GetChannelsCount() &&
           AreEqual(static_cast<const IConstObjectInfo&>(a), b);
}

template <class Info>
bool AreListsEqual(const Containers::IConstVector<Info>& a, const Containers::IConstVector<Info>& b) {
    // Differing counts keep the loop from starting, so neither list is indexed beyond its end.
    bool equal = a.GetCount() == b.GetCount();
    for (int index = 0; equal && index < a.GetCount(); ++index)
        equal = AreEqual(a[index], b[index]);
    return equal;
}

} // namespace

CBusInfo::CBusInfo(const IBusInfo& source)
    : CObjectInfo(source.GetName(), source.GetDescription()), m_channelsCount(source.GetChannelsCount()),
      m_firstChannel(source.GetFirstChannel()) {
}

CIOConfiguration::CIOConfiguration(int inputs, int outputs, const char* name) : CObjectInfo(name) {
    SetInputsCount(inputs);
    SetOutputsCount(outputs);
}

CIOConfiguration& CIOConfiguration::operator=(const IIOConfiguration& source) {
    CopyChannels(m_inputs, source.GetInputs());
    CopyChannels(m_outputs, source.GetOutputs());
    CopyBusesFrom(source);
    CopyFrom(source);
    return *this;
}

CIOConfiguration& CIOConfiguration::operator=(const CIOConfiguration& source) {
    return *this = static_cast<const IIOConfiguration&>(source);
}

void CIOConfiguration::SetInputsCount(int count) {
    ResizeChannels(m_inputs, count, "In");
}

void CIOConfiguration::SetOutputsCount(int count) {
    ResizeChannels(m_outputs, count, "Out");
}

void CIOConfiguration::AddInputBus(const char* name, int channelsCount) {
    SetInputsCount(AppendBus(m_inputBuses, name, channelsCount));
}

void CIOConfiguration::AddOutputBus(const char* name, int channelsCount) {
    SetOutputsCount(AppendBus(m_outputBuses, name, channelsCount));
}

void CIOConfiguration::CopyBusesFrom(const IIOConfiguration& source) {
    CopyBuses(m_inputBuses, source.GetInputBuses());
    CopyBuses(m_outputBuses, source.GetOutputBuses());
}

// Buses are compared as listed: a side without buses differs from one whose single bus spans the
// same channels. For an IProcessInfo, the supported configurations are not looked at.
bool operator==(const IIOConfiguration& a, const IIOConfiguration& b) {
    return AreEqual(a, b) && AreListsEqual(a.GetInputs(), b.GetInputs()) &&
           AreListsEqual(a.GetOutputs(), b.GetOutputs()) && AreListsEqual(a.GetInputBuses(), b.GetInputBuses()) &&
           AreListsEqual(a.GetOutputBuses(), b.GetOutputBuses());
}

} // namespace Quarx::Audio::DSP
