#pragma once

#include "audio/ProcessContext.h"
#include "audio/layout/ProcessInfo.h"

namespace Quarx::Audio::PluginHost {

/// The configurations that a format found for its plug-in, and the one that the last set-up chose. Written while the
/// processor is set up, and read in between, as `Init` and `Process` are.
class CProcessConfigurations {
public:
    DSP::CProcessInfo& GetInfo() { return m_info; }
    const DSP::CProcessInfo& GetInfo() const { return m_info; }

    /// The configuration at the set-up's index, or none for an index that names none; answers whether there was one.
    bool Choose(const DSP::ProcessingSetup& setup);

    /// The chosen configuration; without one, the process information's own.
    const DSP::IIOConfiguration& GetCurrent() const { return m_current ? *m_current : m_info; }

private:
    DSP::CProcessInfo m_info;
    const DSP::IIOConfiguration* m_current = nullptr;
};

} // namespace Quarx::Audio::PluginHost
