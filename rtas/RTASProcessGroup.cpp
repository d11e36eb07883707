/*
 * Describes the product to the host as a group of effect types. The constructor names the
 * manufacturer and the product, and `CreateEffectTypes` later walks the filter's channel
 * configurations and adds a type for each kind of layout that they have. The types share their
 * names, settings and creator, and differ in id, stem formats and the gestalts for extra buses.
 * `CreateRTASProcessGroup` builds the group and sets its mono option before handing it over.
 */
#include "rtas/RTASProcessGroup.h"

#include "audio/layout/LayoutQueries.h"
#include "foundation/text/Abbreviation.h"
#include "plugin/Product.h"
#include "rtas/HostLayouts.h"
#include "rtas/RTASEffectProcess.h"

namespace QuarxExt::RTASPlugin {
namespace {

using namespace Quarx::Audio::DSP;
using Quarx::Core::CCharString;
using Quarx::CoreUtilities::AbbreviateText;

constexpr int32_t kProductNumber = 1;
constexpr int kFullNameLength = 31;
constexpr int kShortNameLengths[] = {16, 12, 8, 4};

// What the host wants to hear of every effect type.
constexpr int32_t kDefaultCodeSetting = 6;
constexpr int32_t kCommonGestalts[] = {8, 48, 55, 60};

/// By the product's category.
constexpr int32_t kHostCategories[] = {0, 2, 8192, 1, 8192, 32, 0, 2048, 2048, 0, 0, 0};

/// The host shows a type's layout by itself, so a name keeps only what tells two products apart.
CCharString ReplaceLayoutSuffixes(CCharString name, const char* monoSuffix) {
    // The patterns with a leading space come first, so that "Gate (Stereo)" becomes "Gate" without
    // a trailing space. The others catch a suffix written straight after the name: with " M" for
    // mono, "Gate(Mono)" becomes "Gate M".
    const std::pair<const char*, const char*> replacements[] = {
        {" (Stereo)", ""}, {" (Mono)", monoSuffix}, {" (Dual)", " Dual"},
        {"(Stereo)", ""},  {"(Mono)", monoSuffix},  {"(Dual)", " Dual"},
    };
    for (const auto& [pattern, replacement] : replacements)
        name.Replace(pattern, replacement);
    return name;
}

CCharString StripLayoutSuffixes(const char* name) {
    return ReplaceLayoutSuffixes(name, "");
}

int32_t GetHostCategory(int category) {
    // A category outside the table, negative ones included, gives 0.
    return category >= 0 && category < std::ssize(kHostCategories) ? kHostCategories[category] : 0;
}

void DescribeLayout(CEffectType& type, const IIOConfiguration& configuration, int kind) {
    const auto [inputs, outputs] = GetMainChannelCounts(configuration);
    type.DefineStemFormats(GetStemFormat(inputs, kind), GetStemFormat(outputs, kind), 0);
    // The stem formats cover the main channels alone, so further buses are announced by gestalts.
    if (HasSeveralInputBuses(configuration))
        type.AddGestalt(kGestaltSideChain);
    if (configuration.GetOutputBuses().GetCount() > 1)
        type.AddGestalt(kGestaltAuxiliaryOutputs);
}

bool IsMono(const IIOConfiguration& configuration) {
    SChannelCounts counts;
    GetIOChannelCounts(configuration, counts.inputs, counts.outputs);
    // One channel in and two out is not mono, so such a filter can still get the extra mono type.
    return counts == SChannelCounts{1, 1};
}

} // namespace

CRTASProcessGroup::CRTASProcessGroup(FourCharCode pluginCode, CEffectType::Creator creator,
                                     const IConstFilterProductInfo& productInfo, const IProcessInfo& processInfo,
                                     int32_t productNumber)
    : m_creator(creator), m_pluginCode(pluginCode), m_productInfo(productInfo), m_processInfo(processInfo) {
    DefineManufacturer(m_productInfo.GetManufacturer(), GetPluginManufacturerCode());
    DefineProduct(MakePlugInNames(m_productInfo).GetString(), productNumber);
}

CCharString CRTASProcessGroup::MakePlugInNames(const IConstFilterProductInfo& info) {
    // Suffixes go before the text is shortened, so that they use up none of its length. The full
    // name marks a mono product with " M", which the short names drop.
    CCharString names = AbbreviateText(ReplaceLayoutSuffixes(info.GetName(), " M"), kFullNameLength, true);
    const CCharString shortName = StripLayoutSuffixes(info.GetShortName());
    for (const int length : kShortNameLengths) {
        names += "\n";
        names += AbbreviateText(shortName, length, true);
    }
    return names;
}

void CRTASProcessGroup::CreateEffectTypes() {
    Quarx::Audio::Plugin::CAudioPluginOptions options;
    GetPluginOptions(options);
    const auto indexes = QueryIOConfigurations(m_processInfo);
    const int stride = GetIOConfigurationsCount(m_processInfo);

    // Sessions store the types' ids, so this numbering must not change.
    int number = 0;
    for (const int index : indexes) {
        const IIOConfiguration& configuration = GetIOConfiguration(m_processInfo, index);
        for (const int kind : {kPlainLayout, kAlternativeLayout}) {
            if (!HasLayoutOfKind(configuration, kind))
                continue;
            // Both schemes keep the kinds of one configuration apart. With a stride of 3, index 2
            // and kind 1 give 2 + 1 * 3 = 5 as a numeric id, and 2 * 10 + 1 = 21 otherwise. A new
            // stride moves the numeric ids of kinds above 0.
            number = options.numericTypeIDs ? index + kind * stride : index * 10 + kind;
            auto type = MakeEffectType(number, options.numericTypeIDs);
            DescribeLayout(*type, configuration, kind);
            AddEffectType(std::move(type));
        }
    }

    // `number` still holds what the loop gave last, and the mono type takes the next one: after 21
    // comes 22. With a single configuration, no later index can claim it.
    if (m_addMonoType && indexes.GetCount() == 1 && !IsMono(m_processInfo)) {
        auto type = MakeEffectType(number + 1, options.numericTypeIDs);
        type->DefineStemFormats(kMonoStemFormat, kMonoStemFormat, 0);
        AddEffectType(std::move(type));
    }
}

std::unique_ptr<CEffectType> CRTASProcessGroup::MakeEffectType(int number, bool hasNumericID) const {
    // A numeric id is the number itself, and the other sort is a four-character code made from it.
    // The layout types and the extra mono type both pass through here, so they cannot differ in
    // their common settings.
    const FourCharCode id = hasNumericID ? number : Quarx::CoreUtilities::FourCharCodeFromInt(number);
    auto type = std::make_unique<CEffectTypeRTAS>(id, m_pluginCode, GetHostCategory(m_productInfo.GetCategory()));
    ConfigureEffectType(*type);
    return type;
}

void CRTASProcessGroup::ConfigureEffectType(CEffectType& type) const {
    type.SetTypeNames(MakePlugInNames(m_productInfo).GetString());
    type.SetDefaultCodeSetting(kDefaultCodeSetting);
    for (const int32_t code : kCommonGestalts)
        type.AddGestalt(code);
    type.SetCreator(m_creator);
}

CProcessGroup* CreateRTASProcessGroup() {
    // Built on the first call, from a filter created for that purpose, and reused by later calls.
    static const CProcessInfo processInfo(CreatePluginFilter()->GetProcessInfo());
    auto group = std::make_unique<CRTASProcessGroup>(GetPluginCode(), CreateRTASEffectProcess, GetPluginProductInfo(),
                                                     processInfo, kProductNumber);
    group->SetAddMonoType(GetPluginMonoVariant());
    // The caller owns the group from here on.
    return group.release();
}

CEffectProcess* CreateRTASEffectProcess(CEffectType*) {
    return new CRTASEffectProcess;
}

} // namespace QuarxExt::RTASPlugin
