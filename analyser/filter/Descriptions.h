#pragma once

#include "analyser/analysis/StereoFieldAnalysis.h"
#include "audio/filter/Filter.h"

// What the analyser tells the world about itself. The records are shared by all instances and never change.

namespace Quarx::Audio::DSP {
class CFilterProductInfo;
}

namespace PluginsFilters {

/// Sessions, presets and skins refer to parameters and curves by these indexes: only ever append.
enum EParam : int {
    kPrecision,
    kAttack,
    kRelease,
    kPeakReset,
    kAbsoluteThreshold,
    kRelativeThreshold,
    kGain,
    kResetPeak,
    kResetAverage,
    kPanLaw,
    kSync,
    kParamCount
};

enum ECurve : int { kInstant, kMaximum, kAverage, kZones, kCurveCount };

const Quarx::Audio::DSP::CFilterProductInfo& GetAnalyserProductInfo();
const Quarx::Audio::DSP::IParamInfos& GetAnalyserParamInfos();
const Quarx::Audio::DSP::ICurveInfos& GetAnalyserCurveInfos();

} // namespace PluginsFilters
