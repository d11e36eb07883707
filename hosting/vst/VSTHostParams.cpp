#include "hosting/vst/VSTHostParams.h"

#include "hosting/vst/EffectBounds.h"

#include "datamodel/info/ParamType.h"

namespace Quarx::Audio::VSTHost {

using namespace Platform::VST;

namespace {

constexpr int kStringSize = 256;
constexpr int kDisplaySize = 255;

} // namespace

void CVSTParamInfoAdapter::UpdateStrings() {
    if (AEffect* const effect = m_owner.GetEffect()) {
        m_name = AskText(effect, effGetParamName, m_owner.GetIndex(), kStringSize);
        m_unit = AskText(effect, effGetParamLabel, m_owner.GetIndex(), kStringSize);
    }
}

void CVSTParamInfoAdapter::ToText(double value, char** text) const {
    *text = nullptr;
    AEffect* const effect = m_owner.GetEffect();
    if (!effect)
        return;
    if (static_cast<float>(value) == GetParameter(effect, m_owner.GetIndex())) {
        const Core::CCharString display = AskText(effect, effGetParamDisplay, m_owner.GetIndex(), kDisplaySize);
        if (!display.IsEmpty()) {
            *text = Core::DuplicateText(display);
            return;
        }
    }
    DataModel::Objects::DefaultParamValueToText(value, text, DataModel::Objects::kParamTypeReal);
}

bool CVSTParamInfoAdapter::FromText(const char* text, double* value) const {
    return DataModel::Objects::TextToParamValue(text, value, DataModel::Objects::kParamTypeReal);
}

CVSTHostParamAdapter::CVSTHostParamAdapter(AEffect* effect, audioMasterCallback host, int index)
    : m_index(index), m_effect(effect), m_host(host), m_info(*this) {
    m_info.UpdateStrings();
}

double CVSTHostParamAdapter::GetValue() const {
    return GetParameter(m_effect, m_index);
}

void CVSTHostParamAdapter::SetValue(double value) {
    const auto single = static_cast<float>(value);
    if (GetParameter(m_effect, m_index) == single)
        return;
    SetParameter(m_effect, m_index, single);
    CallHost(audioMasterAutomate, single);
}

void CVSTHostParamAdapter::Capture() {
    if (!m_captured.exchange(true))
        CallHost(audioMasterBeginEdit);
}

void CVSTHostParamAdapter::Release() {
    if (m_captured.exchange(false))
        CallHost(audioMasterEndEdit);
}

void CVSTHostParamAdapter::NotifyBeginEdit() {
    m_captured = true;
    m_captureEvent.Notify();
}

void CVSTHostParamAdapter::NotifyEndEdit() {
    m_captured = false;
    m_releaseEvent.Notify();
}

void CVSTHostParamAdapter::CallHost(std::int32_t opcode, float value) const {
    if (m_host)
        m_host(m_effect, opcode, m_index, 0, nullptr, value);
}

CVSTHostParamsAdapter::CVSTHostParamsAdapter(AEffect* effect, audioMasterCallback host) {
    const int count = BoundCount(effect->numParams, kMaxEffectParams);
    m_params.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index)
        m_params.push_back(std::make_unique<CVSTHostParamAdapter>(effect, host, index));
}

CVSTHostParamAdapter* CVSTHostParamsAdapter::Find(int index) const {
    return index >= 0 && index < GetCount() ? m_params[Position(index)].get() : nullptr;
}

} // namespace Quarx::Audio::VSTHost
