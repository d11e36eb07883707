#pragma once

#include "datamodel/wrappers/CaptureValueWrapper.h"

#include <array>

namespace Quarx::Audio::Plugin {

class IMIDICCSetting;

/// An input may listen on channel 0, which is any; an output needs a definite one.
DataModel::Objects::CParamInfo MakeChannelInfo(bool isOutput);
/// A row's controller number starts at 65; the number of the last message received, which a row learns, at 0.
constexpr int kDefaultController = 65;
DataModel::Objects::CParamInfo MakeControllerInfo(int defaultController = kDefaultController);
DataModel::Objects::CParamInfo MakeResponseInfo();

/// The fields of a controller setting, which is borrowed, as parameters for controls.
struct SCCSettingParams {
    /// `info` describes the parameter that the setting controls. With the setting's change event all of these follow
    /// what others write; without, each notifies only of writes through itself.
    SCCSettingParams(IMIDICCSetting& setting, const DataModel::Objects::IConstParamInfo& info, bool isOutput,
                     Core::IEventProvider* changed = nullptr);

    auto GetAll() { return std::array{&automationEnabled, &midiEnabled, &channel, &number, &curve, &min, &max}; }

    DataModel::CParamWrapper automationEnabled, midiEnabled, channel, number, curve, min, max;
};

} // namespace Quarx::Audio::Plugin
