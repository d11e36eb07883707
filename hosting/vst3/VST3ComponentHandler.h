#pragma once

#include "hosting/vst3/VST3HostParams.h"

namespace Quarx::Audio::VST3Host {

/// [any] Takes a controller's reports of the user's edits into the parameters, and acknowledges the rest. It
/// takes no lock. The controller may keep it beyond the plug-in: detached, it only answers.
class CVST3ComponentHandler final
    : public Steinberg::TRefCounted<CVST3ComponentHandler, Steinberg::Vst::IComponentHandler,
                                    Steinberg::Vst::IUnitHandler, Steinberg::Vst::IComponentHandler2> {
public:
    /// The parameters are borrowed until `Detach`.
    explicit CVST3ComponentHandler(CVST3HostParamsAdapter* target) : m_target(target) {}

    Steinberg::tresult beginEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult performEdit(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue valueNormalized) override;
    Steinberg::tresult endEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult restartComponent(Steinberg::int32) override { return Steinberg::kResultOk; }

    Steinberg::tresult notifyUnitSelection(Steinberg::Vst::UnitID) override { return Steinberg::kResultOk; }
    Steinberg::tresult notifyProgramListChange(Steinberg::Vst::ProgramListID, Steinberg::int32) override {
        return Steinberg::kResultOk;
    }

    Steinberg::tresult setDirty(Steinberg::TBool) override { return Steinberg::kResultOk; }
    Steinberg::tresult requestOpenEditor(Steinberg::FIDString) override { return Steinberg::kNotImplemented; }
    Steinberg::tresult startGroupEdit() override { return Steinberg::kResultOk; }
    Steinberg::tresult finishGroupEdit() override { return Steinberg::kResultOk; }

    void Detach() { m_target.store(nullptr); }

private:
    /// The capture object of an automatable parameter, or null.
    CVST3HostParamAdapter* FindAdapter(Steinberg::Vst::ParamID id) const;

    std::atomic<CVST3HostParamsAdapter*> m_target;
};

} // namespace Quarx::Audio::VST3Host
