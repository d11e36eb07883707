#pragma once

#include "platform/vst3/HostApplication.h"

/// The host as hosted VST3 plug-ins see it: one for each loaded plug-in, deleted by its adapter.
class CVST3HostApplication final : public Steinberg::Vst::HostApplication {
public:
    static constexpr const char* kName = "Drovik's VST3 Host";

    Steinberg::tresult getName(Steinberg::Vst::String128 name) override;
};
