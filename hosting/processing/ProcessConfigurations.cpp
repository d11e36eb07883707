/*
 * Turns a set-up's index into a pointer to one of the supported configurations; an index out of
 * range also drops the earlier choice.
 */
#include "hosting/processing/ProcessConfigurations.h"

namespace Quarx::Audio::PluginHost {

bool CProcessConfigurations::Choose(const DSP::ProcessingSetup& setup) {
    const auto& configurations = m_info.GetSupportedConfigurations();
    const int index = setup.ioConfigurationIndex;
    m_current = index >= 0 && index < configurations.GetCount() ? &configurations[index] : nullptr;
    return m_current != nullptr;
}

} // namespace Quarx::Audio::PluginHost
