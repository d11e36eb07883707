/*
 * Holds the analyser's parameters and curves as constant tables and turns them into the info
 * objects that the filter registers. The first call of a getter builds its collection by walking
 * the table from top to bottom, and later calls return the same object. A row's place in its table
 * therefore becomes the index by which the filter reads a value or flags a curve, and the order
 * must stay that of `EParam` and `ECurve`.
 */
#include "analyser/filter/Descriptions.h"
#include "analyser/filter/PlainDecimalsToText.h"

#include "audio/filter/ProductInfo.h"
#include "datamodel/info/CurveInfo.h"
#include "datamodel/info/EnumToText.h"
#include "foundation/core/Collection.h"

namespace PluginsFilters {
namespace {

using namespace Quarx::DataModel::Objects;
using Quarx::CoreUtilities::TCollection;

// Taken from the member initialisers of `AnalysisSettings`, so a parameter's default and the
// setting of a newly made analysis cannot drift apart.
constexpr AnalysisSettings kDefaults;
constexpr const char* kWholeNumber = "%.0f";
constexpr const char* kOneDecimal = "%.1f";
/// Every hop of 10 ms up to a minute, and the shortest holds apart from 0, which holds for ever, in plain decimals.
constexpr const char* kFourFigures = nullptr;
// Four figures are what 59.99 needs, the longest hold below a minute that is a whole number of 10
// ms hops.
constexpr int kPlainFigures = 4;

// One parameter as plain constants. `type` decides how `text` is read, so the two must be changed
// together.
struct ParamRow {
    const char* name;
    EParamType type;
    double minimum;
    double maximum;
    double defaultValue;
    const char* unit;
    const char* comment;
    /// A printf format for a real parameter (null for plain decimals), the list of value texts for any other.
    const char* text;
};

// The size comes from `kParamCount`, so a row too many fails to compile, but a row left out only
// leaves an empty one at the end, with null texts. Pan Law stands at index 9, which is `kPanLaw`.
// Its texts follow the numbers that `ToPanLaw` reads, 0 to 2, while its default is the enum's own
// number, so the order of `EPanLaw` has to match as well.
constexpr ParamRow kParams[kParamCount] = {
    {"Precision", kParamTypeReal, 0, 100, kDefaults.precisionPercent, "%", "How narrowly a source is drawn",
     kWholeNumber},
    {"Attack", kParamTypeReal, 0, 1000, kDefaults.attackMilliseconds, "ms", "Time constant of a rise", kWholeNumber},
    {"Release", kParamTypeReal, 0, 5000, kDefaults.releaseMilliseconds, "ms", "Time constant of a fall", kWholeNumber},
    {"Peak Reset", kParamTypeReal, 0, 60, kDefaults.peakResetSeconds, "s", "How long Max holds; 0 is for ever",
     kFourFigures},
    {"Abs Threshold", kParamTypeReal, -120, 0, kDefaults.absoluteThresholdDecibels, "dB",
     "Sound below this level is ignored", kOneDecimal},
    {"Rel Threshold", kParamTypeReal, -120, 0, kDefaults.relativeThresholdDecibels, "dB",
     "Positions this far below the loudest are ignored", kOneDecimal},
    {"Gain", kParamTypeReal, -40, 40, kDefaults.gainDecibels, "dB", "Scales the curves, never the audio", kOneDecimal},
    {"Reset Peak", kParamTypeTrigger, 0, 1, 0, "", "Starts Max again", "Off;On"},
    {"Reset Average", kParamTypeTrigger, 0, 1, 0, "", "Starts Average again", "Off;On"},
    {"Pan Law", kParamTypeInteger, 0, 2, static_cast<int>(kDefaults.panLaw), "",
     "The law of the panner that placed the sources", "P-Cosine;Cosine;Linear"},
    {"Sync", kParamTypeTrigger, 0, 1, 0, "", "Starts all curves again", "Off;On"},
};

constexpr struct {
    const char* name;
    const char* comment;
} kCurves[kCurveCount] = {
    {"Instant", "The level at each position now"},
    {"Max", "The highest that Instant has been"},
    {"Average", "The mean of Instant while there was signal"},
    {"Zones", "1 beyond hard left and hard right"},
};

// Makes a new converter that the caller has to take over. The null text is tested first because
// only `CPlainDecimalsToText` can do without one: Peak Reset goes there, Gain with "%.1f" gets the
// printf converter, and Pan Law and the triggers get the list of texts.
IParamValueToText* CreateConverter(const ParamRow& row) {
    if (row.type == kParamTypeReal && !row.text)
        return new CPlainDecimalsToText(kPlainFigures);
    if (row.type == kParamTypeReal)
        return new CParamValueToText(row.text);
    return new CEnumToText(row.text);
}

struct CParamInfos : TCollection<CParamInfo, IConstParamInfo> {
    CParamInfos() {
        for (const ParamRow& row : kParams)
            Append(std::make_unique<CParamInfo>(row.type, row.minimum, row.maximum, row.defaultValue, row.name,
                                                row.unit, row.comment, CreateConverter(row)));
    }
};

// Every curve is given the same two axes: position from `-kPositionLimit` to `kPositionLimit`, and
// a value from 0 to 1.
struct CCurveInfos : TCollection<CCurveInfo, IConstCurveInfo> {
    CCurveInfos() {
        const CParamInfo position(kParamTypeReal, -kPositionLimit, kPositionLimit, 0, "Position");
        const CParamInfo value(kParamTypeReal, 0, 1, 0, "Value");
        for (const auto& [name, comment] : kCurves)
            Append(std::make_unique<CCurveInfo>(name, comment, position, value));
    }
};

} // namespace

const Quarx::Audio::DSP::CFilterProductInfo& GetAnalyserProductInfo() {
    constexpr int kCategory = 0;
    static const Quarx::Audio::DSP::CFilterProductInfo info("Drovik", "Orbalyn Multi", "1.0", "(c) Drovik",
                                                            "Multitrack stereo-field analyser", kCategory, "Orbalyn");
    return info;
}

// A local static is built once even when several threads make the first call together, and the
// reference stays good until the program ends.
const Quarx::Audio::DSP::IParamInfos& GetAnalyserParamInfos() {
    static const CParamInfos infos;
    return infos;
}

const Quarx::Audio::DSP::ICurveInfos& GetAnalyserCurveInfos() {
    static const CCurveInfos infos;
    return infos;
}

} // namespace PluginsFilters
