#pragma once

#include "audio/connections/Preset.h"
#include "foundation/core/CharString.h"
#include "platform/vst3/Controller.h"

namespace Quarx::Audio::VST3Host {

class CVST3ComponentHandler;

/// One program of a plug-in's factory list, chosen through its program-change parameter. It borrows the controller
/// and the handler from its adapter, which outlives it.
class CVST3Preset final : public Plugin::IPreset {
public:
    static constexpr Steinberg::int32 kNoParameter = -1;

    CVST3Preset() = default;
    CVST3Preset(Steinberg::int32 parameterId, double value, Steinberg::Vst::IEditController* controller,
                CVST3ComponentHandler* handler, const char* name)
        : m_parameterId(parameterId), m_value(value), m_controller(controller), m_handler(handler), m_name(name) {}

    const char* GetName() const override { return m_name; }
    /// Tells the controller, and the processor through the handler, as if the user had chosen the program.
    bool Apply() override;

    double GetValue() const { return m_value; }

private:
    Steinberg::int32 m_parameterId = kNoParameter;
    double m_value = 0;
    Steinberg::Vst::IEditController* m_controller = nullptr;
    CVST3ComponentHandler* m_handler = nullptr;
    Core::CCharString m_name;
};

} // namespace Quarx::Audio::VST3Host
