#include "datamodel/factories/PostCreateCallback.h"

namespace Quarx::Audio::Plugin {

using DataModel::Objects::IDynamicPropertyValue;
using Runtime::QueryInterface;

void ApplyAudioInitSettings(IDynamicPropertyValue& value, const DSP::CAudioInitSettings& settings) {
    if (auto* rate = QueryInterface<DSP::ISampleRate>(&value); rate && rate->GetSampleRate() != settings.sampleRate)
        rate->SetSampleRate(settings.sampleRate);
    if (auto* audio = QueryInterface<DSP::IAudioInit>(&value))
        audio->SetAudioInitConfig(settings);
}

void InitCustomPropertyValue(IDynamicPropertyValue& value, const Runtime::IObjectFactory* metadata,
                             IPreferencesSource* preferences, const DSP::CAudioInitSettings* settings) {
    if (auto* receiver = QueryInterface<IMetadataConnect>(&value); receiver && metadata)
        receiver->ConnectAudioInitConfig(*metadata);
    if (auto* receiver = QueryInterface<IPreferencesConnect>(&value); receiver && preferences) {
        if (const auto factory = preferences->CreatePreferencesFactory())
            receiver->ConnectPreferences(*factory);
    }
    if (settings)
        ApplyAudioInitSettings(value, *settings);
}

void CCustomPropertyValuePostCreateCallback::Execute(IDynamicPropertyValue* value) {
    if (value)
        InitCustomPropertyValue(*value, m_info ? m_info->GetMetadata() : nullptr, m_preferences, m_settings);
}

} // namespace Quarx::Audio::Plugin
