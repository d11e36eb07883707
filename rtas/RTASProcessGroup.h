#pragma once

#include "audio/filter/ProductInfo.h"
#include "audio/layout/ProcessInfo.h"
#include "rtas-library/effect/EffectGroup.h"

namespace QuarxExt::RTASPlugin {

/// [main] Offers the host one effect type for each channel layout of the product's filter.
class CRTASProcessGroup : public CEffectGroupMIDI {
public:
    /// Both descriptions are copied.
    CRTASProcessGroup(FourCharCode pluginCode, CEffectType::Creator creator,
                      const Quarx::Audio::DSP::IConstFilterProductInfo& productInfo,
                      const Quarx::Audio::DSP::IProcessInfo& processInfo, int32_t productNumber);

    /// Before the group is initialised: whether a filter with one layout, which is not mono, gets a mono type too.
    void SetAddMonoType(bool add) { m_addMonoType = add; }

    /// Five lines, of at most 31, 16, 12, 8 and 4 characters.
    static Quarx::Core::CCharString MakePlugInNames(const Quarx::Audio::DSP::IConstFilterProductInfo& info);

protected:
    void CreateEffectTypes() override;

private:
    std::unique_ptr<CEffectType> MakeEffectType(int number, bool hasNumericID) const;
    void ConfigureEffectType(CEffectType& type) const;

    CEffectType::Creator m_creator;
    FourCharCode m_pluginCode;
    Quarx::Audio::DSP::CFilterProductInfo m_productInfo;
    Quarx::Audio::DSP::CProcessInfo m_processInfo;
    bool m_addMonoType = false;
};

/// A new group for the product of plugin/Product.h; its `CreatePlugInGroup` forwards to this.
CProcessGroup* CreateRTASProcessGroup();

/// A new instance of that product, for the type to own.
CEffectProcess* CreateRTASEffectProcess(CEffectType* type);

} // namespace QuarxExt::RTASPlugin
