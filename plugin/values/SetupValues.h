#pragma once

#include "audio/ProcessContext.h"
#include "audio/connections/GUIConnections.h"
#include "audio/layout/IOConfiguration.h"
#include "datamodel/factories/PropertyValueInterfaces.h"
#include "plugin/values/AtomicValue.h"

namespace Quarx::Audio::Plugin {

/// [any] The processing set-up in force, as values to read and watch.
class CSetupValues {
public:
    void Update(double sampleRate, const DSP::ProcessingSetup& setup, const DSP::IIOConfiguration& configuration);
    DSP::CAudioInitSettings GetSettings() const;
    /// In Hz; reads the one value, where `GetSettings` reads them all.
    double GetSampleRate() const { return m_sampleRate.GetValue(); }
    void OfferTo(CGUIConnections& connections) const;

private:
    TAtomicValue<double> m_sampleRate;
    TAtomicValue<double> m_maxBlockSize;
    TAtomicValue<int> m_connectedInputs;
    TAtomicValue<int> m_connectedOutputs;
    TAtomicValue<int> m_inputBuses;
    TAtomicValue<int> m_outputBuses;
};

} // namespace Quarx::Audio::Plugin
