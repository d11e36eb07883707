#include "hosting/vst/VSTPluginAdapter.h"

#include "hosting/editor/ForeignToolkit.h"
#include "hosting/log/HostingLog.h"
#include "hosting/vst/EffectBounds.h"
#include "hosting/vst/VSTEditorAdapter.h"
#include "hosting/vst/VSTHost.h"
#include "hosting/vst/VSTState.h"
#include "platform/system/ForeignCall.h"

#include <string>
#include <vector>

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

/// Whether the plug-in names the program by its index, as it should.
bool AskIndexedProgramName(AEffect* effect, int program, Core::CCharString& name) {
    std::vector<char> buffer(kProgramNameSize + 1, '\0');
    const VstIntPtr answer = Dispatch(effect, effGetProgramNameIndexed, program, 0, buffer.data());
    name = ReadText(buffer);
    return answer != 0 || !name.IsEmpty();
}

} // namespace

const char* CVSTPreset::GetName() const {
    m_name = "";
    if (!m_effect || AskIndexedProgramName(m_effect, m_index, m_name))
        return m_name;
    // Many plug-ins name only the program that is chosen; the current one may have been renamed since the load.
    if (Dispatch(m_effect, effGetProgram) == m_index)
        m_name = AskText(m_effect, effGetProgramName, 0, kProgramNameSize);
    if (m_name.IsEmpty())
        m_name = m_nameAtLoad;
    return m_name;
}

bool CVSTPreset::Apply() {
    if (!m_effect || m_index < 0 || m_index >= BoundCount(m_effect->numPrograms, kMaxEffectPrograms))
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
    if ((effect->flags & effFlagsHasEditor) && CanOpenEditor())
        m_editor = std::make_unique<CVSTEditorAdapter>(effect);
    MakePresets();
}

CVSTPluginAdapter::~CVSTPluginAdapter() {
    const Platform::CForeignCallWatch closing;
    m_effect->resvd1 = 0;
    m_ready = false;
    m_editor.reset();
    // A plug-in may free what it renders with only when it is suspended.
    m_processor->Stop();
    Dispatch(m_effect, effClose);
    if (closing.HasFailed())
        PluginHost::ReportPluginFailure(m_productInfo.GetName(), "while it was closed");
}

CVSTPluginAdapter* CVSTPluginAdapter::Find(const AEffect* effect) {
    auto* const adapter = effect ? reinterpret_cast<CVSTPluginAdapter*>(effect->resvd1) : nullptr;
    return adapter && adapter->m_ready ? adapter : nullptr;
}

void CVSTPluginAdapter::MakePresets() {
    m_presets.Resize(BoundCount(m_effect->numPrograms, kMaxEffectPrograms));
    std::vector<int> unnamed;
    for (int index = 0; index < m_presets.GetCount(); ++index) {
        Core::CCharString name;
        if (!AskIndexedProgramName(m_effect, index, name))
            unnamed.push_back(index);
    }
    const std::vector<Core::CCharString> names = NameProgramsByChoosing(unnamed);
    std::size_t next = 0;
    for (int index = 0; index < m_presets.GetCount(); ++index) {
        const bool isUnnamed = next < unnamed.size() && unnamed[next] == index;
        m_presets[index] = CVSTPreset(index, m_effect, isUnnamed ? names[next++] : Core::CCharString());
    }
}

std::vector<Core::CCharString> CVSTPluginAdapter::NameProgramsByChoosing(const std::vector<int>& programs) {
    std::vector<Core::CCharString> names;
    if (programs.empty())
        return names;
    const VstIntPtr current = Dispatch(m_effect, effGetProgram);
    const std::vector<float> values = GetParamValues();
    m_namingPrograms = true;
    // The current program too is chosen: before it was ever chosen, a plug-in may not know its name.
    for (const int program : programs) {
        Dispatch(m_effect, effSetProgram, 0, program);
        names.push_back(AskText(m_effect, effGetProgramName, 0, kProgramNameSize));
    }
    Dispatch(m_effect, effSetProgram, 0, current);
    // Choosing the program again may have loaded it over the edits made since.
    PutBackParamValues(values);
    m_namingPrograms = false;
    return names;
}

std::vector<float> CVSTPluginAdapter::GetParamValues() const {
    std::vector<float> values(static_cast<std::size_t>(BoundCount(m_effect->numParams, kMaxEffectParams)));
    for (std::size_t index = 0; index < values.size(); ++index)
        values[index] = GetParameter(m_effect, static_cast<std::int32_t>(index));
    return values;
}

void CVSTPluginAdapter::PutBackParamValues(const std::vector<float>& values) {
    for (std::size_t index = 0; index < values.size(); ++index) {
        const auto param = static_cast<std::int32_t>(index);
        if (GetParameter(m_effect, param) != values[index])
            SetParameter(m_effect, param, values[index]);
    }
}

bool CVSTPluginAdapter::CanOpenEditor() const {
    const std::string sharedObject = m_bundle->GetExecutablePath();
    const Platform::SNeededLibrarySearch search = PluginHost::FindGTK2Library(sharedObject);
    if (search.found.empty() && search.unchecked.empty())
        return true;
    const std::string plugin = PluginHost::QuotePluginName(m_productInfo.GetName()) + " (" + sharedObject + "): ";
    // An editor made with GTK 2 would end the process, so one that cannot be checked is not opened either.
    const std::string text =
        search.found.empty()
            ? plugin + "its libraries were not all checked, since " + search.unchecked +
                  ", so it is not known whether its editor is made with GTK 2, and the plug-in is hosted without it."
            : plugin + "its editor is made with GTK 2 (" + search.found +
                  "), which cannot run beside this program's GTK 3, so the plug-in is hosted without it.";
    PluginHost::ReportToHostingLog(Core::IMessageLog::kWarning, text.c_str());
    return false;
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
