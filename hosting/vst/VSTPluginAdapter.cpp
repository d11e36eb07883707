#include "hosting/vst/VSTPluginAdapter.h"

#include "hosting/vst/VSTEditorAdapter.h"
#include "hosting/vst/VSTHost.h"
#include "hosting/vst/VSTState.h"

namespace Quarx::Audio::VSTHost {

using namespace Platform::VST;

namespace {

constexpr int kNameSize = 255;
constexpr int kUnknownCategory = 10;
constexpr int kOtherCategory = 11;
constexpr int kSynthCategory = 7;

/// Our category codes by the plug-in's category; every other answer is `kOtherCategory`.
constexpr int kCategories[] = {kUnknownCategory, 2, kSynthCategory, 0, 1};
constexpr int kGeneratorCategory = 8;

int ToCategory(VstIntPtr category) {
    if (category >= 0 && category < static_cast<VstIntPtr>(std::size(kCategories)))
        return kCategories[category];
    return category == kPlugCategGenerator ? kGeneratorCategory : kOtherCategory;
}

} // namespace

const char* CVSTPreset::GetName() const {
    m_name = m_effect ? AskText(m_effect, effGetProgramNameIndexed, m_index, kProgramNameSize) : "";
    return m_name;
}

bool CVSTPreset::Apply() {
    if (!m_effect || m_index < 0 || m_index >= m_effect->numPrograms)
        return false;
    Dispatch(m_effect, effSetProgram, 0, m_index);
    return true;
}

CVSTPluginAdapter::CVSTPluginAdapter(AEffect* effect, Platform::CBundle* bundle, const char* defaultName)
    : m_bundle(bundle), m_effect(effect), m_stateVersion(kStateVersion) {
    effect->resvd1 = reinterpret_cast<VstIntPtr>(this);
    effect->resvd2 = 0;
    Dispatch(effect, effOpen);
    m_productInfo.SetCategory(kUnknownCategory);
    m_processor = std::make_unique<CVSTAudioProcessor>(effect, VSTHostCallback);
    m_ready = true;
    DescribePlugin(defaultName);
    if (effect->flags & effFlagsHasEditor)
        m_editor = std::make_unique<CVSTEditorAdapter>(effect);
    m_presets.Resize(std::max(effect->numPrograms, 0));
    for (int index = 0; index < m_presets.GetCount(); ++index)
        m_presets[index] = CVSTPreset(index, effect);
}

CVSTPluginAdapter::~CVSTPluginAdapter() {
    m_effect->resvd1 = 0;
    m_ready = false;
    m_editor.reset();
    // A plug-in may free what it renders with only when it is suspended.
    m_processor->Stop();
    Dispatch(m_effect, effClose);
}

CVSTPluginAdapter* CVSTPluginAdapter::Find(const AEffect* effect) {
    auto* const adapter = effect ? reinterpret_cast<CVSTPluginAdapter*>(effect->resvd1) : nullptr;
    return adapter && adapter->m_ready ? adapter : nullptr;
}

Plugin::IPluginEditor* CVSTPluginAdapter::GetEditor() {
    return m_editor.get();
}

void CVSTPluginAdapter::DescribePlugin(const char* defaultName) {
    const Core::CCharString name = AskText(m_effect, effGetEffectName, 0, kNameSize);
    m_productInfo.SetName(name.IsEmpty() ? defaultName : name.c_str());
    const Core::CCharString vendor = AskText(m_effect, effGetVendorString, 0, kNameSize);
    m_productInfo.SetCopyright(vendor);
    m_productInfo.SetManufacturer(vendor);
    m_productInfo.SetDescription(AskText(m_effect, effGetProductString, 0, kNameSize));
    const int category = ToCategory(Dispatch(m_effect, effGetPlugCategory));
    m_productInfo.SetCategory(m_effect->flags & effFlagsIsSynth ? kSynthCategory : category);
}

} // namespace Quarx::Audio::VSTHost
