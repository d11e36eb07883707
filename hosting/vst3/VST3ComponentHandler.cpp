/*
 * Turns a controller's edit calls into capture, value change and release on the parameters,
 * answering kResultOk even when the id is unknown or the target is detached.
 */
#include "hosting/vst3/VST3ComponentHandler.h"

namespace Quarx::Audio::VST3Host {

using namespace Steinberg;

tresult CVST3ComponentHandler::beginEdit(Vst::ParamID id) {
    if (CVST3HostParamAdapter* adapter = FindAdapter(id))
        adapter->Capture();
    return kResultOk;
}

tresult CVST3ComponentHandler::performEdit(Vst::ParamID id, Vst::ParamValue valueNormalized) {
    if (CVST3HostParamsAdapter* target = m_target.load())
        target->OnPerformEdit(id, valueNormalized);
    return kResultOk;
}

tresult CVST3ComponentHandler::endEdit(Vst::ParamID id) {
    if (CVST3HostParamAdapter* adapter = FindAdapter(id))
        adapter->Release();
    return kResultOk;
}

CVST3HostParamAdapter* CVST3ComponentHandler::FindAdapter(Vst::ParamID id) const {
    // Loaded once, so the null check and the uses below see the same pointer even if Detach runs
    // in between.
    CVST3HostParamsAdapter* target = m_target.load();
    if (!target)
        return nullptr;
    const int index = target->FindAutomatableIndex(id);
    return index >= 0 && index < target->GetCount() ? &target->GetAdapter(index) : nullptr;
}

} // namespace Quarx::Audio::VST3Host
