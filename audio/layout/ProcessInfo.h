#pragma once

#include "audio/ProcessContext.h"
#include "audio/layout/IOConfiguration.h"

namespace Quarx::Audio::DSP {

/// The layouts of a filter or processor: its main configuration, which it is itself, and a list of supported ones.
class IProcessInfo : public virtual IIOConfiguration {
public:
    ~IProcessInfo() override = default;

    virtual const Containers::IConstVector<IIOConfiguration>& GetSupportedConfigurations() const = 0;
    /// An index into that list, or `kMainConfiguration`.
    virtual int GetCurrentConfigurationIndex() const = 0;
};

class CProcessInfo : public CIOConfiguration, public virtual IProcessInfo {
public:
    /// Its elements never move.
    using Configurations = CoreUtilities::TCollection<CIOConfiguration, IIOConfiguration>;

    CProcessInfo() = default;
    CProcessInfo(int inputs, int outputs) : CIOConfiguration(inputs, outputs, "Main") {}
    CProcessInfo(const IProcessInfo& source) { *this = source; }
    CProcessInfo(const CProcessInfo& source) : CProcessInfo(static_cast<const IProcessInfo&>(source)) {}
    CProcessInfo& operator=(const IProcessInfo& source);
    CProcessInfo& operator=(const CProcessInfo& source);

    const Configurations& GetSupportedConfigurations() const override { return m_configurations; }
    Configurations& GetSupportedConfigurations() { return m_configurations; }

    /// Appends a configuration without buses, and answers it for further editing.
    CIOConfiguration& AddConfiguration(int inputs = 0, int outputs = 0);

    int GetCurrentConfigurationIndex() const override { return m_currentIndex; }

    /// Gives the main configuration the buses of the first listed one with the most channels.
    void TakeBusesFromWidestConfiguration();
    /// Gives each side of the main configuration the largest channel count that is listed for it.
    /// Both do nothing while the list is empty.
    void FitIOToConfigurations();

private:
    Configurations m_configurations;
    int m_currentIndex = kMainConfiguration;
};

} // namespace Quarx::Audio::DSP
