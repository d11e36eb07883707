#pragma once

#include "foundation/core/Collection.h"
#include "foundation/core/ObjectInfo.h"

namespace Quarx::Audio::DSP {

/// A group of neighbouring channels, such as a main input or a side chain.
class IBusInfo : public virtual DataModel::IConstObjectInfo {
public:
    ~IBusInfo() override = default;

    virtual int GetChannelsCount() const = 0;
    virtual int GetFirstChannel() const = 0;
};

class CBusInfo : public DataModel::CObjectInfo, public virtual IBusInfo {
public:
    CBusInfo() = default;
    CBusInfo(const char* name, int channelsCount, int firstChannel)
        : CObjectInfo(name), m_channelsCount(channelsCount), m_firstChannel(firstChannel) {}
    explicit CBusInfo(const IBusInfo& source);

    int GetChannelsCount() const override { return m_channelsCount; }
    int GetFirstChannel() const override { return m_firstChannel; }

private:
    int m_channelsCount = 0;
    int m_firstChannel = 0;
};

using IChannelInfos = Containers::IConstVector<DataModel::IConstObjectInfo>;
using IBusInfos = Containers::IConstVector<IBusInfo>;

/// One channel layout. A side that lists no buses counts as one bus of all its channels.
class IIOConfiguration : public virtual DataModel::IConstObjectInfo {
public:
    ~IIOConfiguration() override = default;

    /// One description for each channel.
    virtual const IChannelInfos& GetInputs() const = 0;
    virtual const IChannelInfos& GetOutputs() const = 0;

    virtual const IBusInfos& GetInputBuses() const = 0;
    virtual const IBusInfos& GetOutputBuses() const = 0;
};

class CIOConfiguration : public DataModel::CObjectInfo, public virtual IIOConfiguration {
public:
    using Channels = CoreUtilities::TCollection<DataModel::CObjectInfo, DataModel::IConstObjectInfo>;
    using Buses = CoreUtilities::TCollection<CBusInfo, IBusInfo>;

    CIOConfiguration() = default;
    CIOConfiguration(int inputs, int outputs, const char* name = "");
    CIOConfiguration(const IIOConfiguration& source) { *this = source; }
    CIOConfiguration(const CIOConfiguration& source) : CIOConfiguration(static_cast<const IIOConfiguration&>(source)) {}
    CIOConfiguration& operator=(const IIOConfiguration& source);
    CIOConfiguration& operator=(const CIOConfiguration& source);

    const IChannelInfos& GetInputs() const override { return m_inputs; }
    const IChannelInfos& GetOutputs() const override { return m_outputs; }
    const IBusInfos& GetInputBuses() const override { return m_inputBuses; }
    const IBusInfos& GetOutputBuses() const override { return m_outputBuses; }

    /// New channels are named "In" and "Out".
    void SetInputsCount(int count);
    void SetOutputsCount(int count);

    DataModel::CObjectInfo& GetInput(int index) { return m_inputs[index]; }
    DataModel::CObjectInfo& GetOutput(int index) { return m_outputs[index]; }

    /// Appends a bus that starts where the last one ends, and makes the side's channels end with it.
    void AddInputBus(const char* name, int channelsCount);
    void AddOutputBus(const char* name, int channelsCount);

protected:
    void CopyBusesFrom(const IIOConfiguration& source);

private:
    Channels m_inputs;
    Channels m_outputs;
    Buses m_inputBuses;
    Buses m_outputBuses;
};

/// Compares the texts, the channels and the buses.
bool operator==(const IIOConfiguration& a, const IIOConfiguration& b);

} // namespace Quarx::Audio::DSP
