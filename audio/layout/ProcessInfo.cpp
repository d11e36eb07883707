/*
 * Copies a main configuration together with its supported ones, and derives the main one's buses
 * and channel counts from that list. The two derivations are independent: one replaces only the
 * buses, the other resizes only the channels. Neither touches the current index.
 */
#include "audio/layout/ProcessInfo.h"

namespace Quarx::Audio::DSP {
namespace {

int CountChannels(const IIOConfiguration& configuration) {
    return configuration.GetInputs().GetCount() + configuration.GetOutputs().GetCount();
}

} // namespace

CProcessInfo& CProcessInfo::operator=(const IProcessInfo& source) {
    const auto& configurations = source.GetSupportedConfigurations();
    m_configurations.Resize(configurations.GetCount());
    for (int index = 0; index < configurations.GetCount(); ++index)
        m_configurations[index] = configurations[index];
    m_currentIndex = source.GetCurrentConfigurationIndex();
    // The qualified call copies the main configuration's own texts, channels and buses; a plain
    // assignment from the source would lead back into this operator.
    CIOConfiguration::operator=(source);
    return *this;
}

CProcessInfo& CProcessInfo::operator=(const CProcessInfo& source) {
    return *this = static_cast<const IProcessInfo&>(source);
}

CIOConfiguration& CProcessInfo::AddConfiguration(int inputs, int outputs) {
    return m_configurations.Append(std::make_unique<CIOConfiguration>(inputs, outputs));
}

void CProcessInfo::TakeBusesFromWidestConfiguration() {
    const IIOConfiguration* widest = nullptr;
    for (const CIOConfiguration& configuration : m_configurations) {
        if (!widest || CountChannels(configuration) > CountChannels(*widest))
            widest = &configuration;
    }
    // The main configuration's bus lists are replaced even when the widest configuration lists no
    // buses.
    if (widest)
        CopyBusesFrom(*widest);
}

void CProcessInfo::FitIOToConfigurations() {
    if (m_configurations.GetCount() == 0)
        return;
    int inputs = 0;
    int outputs = 0;
    for (const CIOConfiguration& configuration : m_configurations) {
        // Each side has its own maximum: 6 in with 2 out and 2 in with 8 out give 6 in with 8 out,
        // a pair that need not be listed itself.
        inputs = std::max(inputs, configuration.GetInputs().GetCount());
        outputs = std::max(outputs, configuration.GetOutputs().GetCount());
    }
    SetInputsCount(inputs);
    SetOutputsCount(outputs);
}

} // namespace Quarx::Audio::DSP
