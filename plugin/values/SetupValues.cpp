/*
 * Keeps the processing set-up as six values that other threads can read and watch. They are stored
 * one after another, each with its own notification, so a listener to an early one may still read
 * the old state of a later one.
 */
#include "plugin/values/SetupValues.h"

#include "audio/layout/LayoutQueries.h"

#include <algorithm>

namespace Quarx::Audio::Plugin {

void CSetupValues::Update(double sampleRate, const DSP::ProcessingSetup& setup,
                          const DSP::IIOConfiguration& configuration) {
    // A negative request means all channels, and a larger one than the configuration has is cut
    // down: with 2 channels, -1 gives 2, 1 gives 1 and 6 gives 2.
    const auto countConnected = [](int requested, const DSP::IChannelInfos& channels) {
        return requested < 0 ? channels.GetCount() : std::min(requested, channels.GetCount());
    };
    m_sampleRate.SetValue(sampleRate);
    m_maxBlockSize.SetValue(setup.maxBlockSize);
    m_connectedInputs.SetValue(countConnected(setup.inputChannels, configuration.GetInputs()));
    m_connectedOutputs.SetValue(countConnected(setup.outputChannels, configuration.GetOutputs()));
    m_inputBuses.SetValue(DSP::GetInputBusesCount(configuration));
    m_outputBuses.SetValue(DSP::GetOutputBusesCount(configuration));
}

DSP::CAudioInitSettings CSetupValues::GetSettings() const {
    return {.sampleRate = m_sampleRate.GetValue(),
            .maxBlockSize = static_cast<int>(m_maxBlockSize.GetValue()),
            .inputCount = m_connectedInputs.GetValue(),
            .outputCount = m_connectedOutputs.GetValue(),
            .inputBusCount = m_inputBuses.GetValue(),
            .outputBusCount = m_outputBuses.GetValue()};
}

// The pointers lead to members, so this object must outlive their use.
void CSetupValues::OfferTo(CGUIConnections& connections) const {
    connections.sampleRate = &m_sampleRate;
    connections.maxBlockSize = &m_maxBlockSize;
    connections.connectedInputsCount = &m_connectedInputs;
    connections.connectedOutputsCount = &m_connectedOutputs;
    connections.inputBusesCount = &m_inputBuses;
    connections.outputBusesCount = &m_outputBuses;
}

} // namespace Quarx::Audio::Plugin
