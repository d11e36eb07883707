/*
 * Applies a program by sending its normalised value to the controller, then the handler.
 */
#include "hosting/vst3/VST3Preset.h"

#include "platform/vst3/Guard.h"

#include "hosting/vst3/VST3ComponentHandler.h"

namespace Quarx::Audio::VST3Host {

bool CVST3Preset::Apply() {
    if (m_parameterId < 0)
        return false;
    // Negative ids are refused first, since -1 would convert to a huge unsigned id.
    const auto id = static_cast<Steinberg::Vst::ParamID>(m_parameterId);
    if (m_controller)
        Steinberg::CallPlugin(m_controller, &Steinberg::Vst::IEditController::setParamNormalized, id, m_value);
    if (m_handler)
        m_handler->performEdit(id, m_value);
    return m_controller || m_handler;
}

} // namespace Quarx::Audio::VST3Host
