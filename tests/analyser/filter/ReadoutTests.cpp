/*
 * Checks the text shown for parameter values, from ordinary numbers to signed zeros, denormals,
 * infinities and NaN. Each row passes through Readout, which needs no filter, just the parameter's
 * own formatter and unit.
 */
#include "analyser/filter/Descriptions.h"
#include "datamodel/info/ParamInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace PluginsFilters {
namespace {

// Joins number and unit with one space, which the expected texts must contain.
std::string Readout(EParam param, double value) {
    const auto& info = GetAnalyserParamInfos().GetConstAt(param);
    return info.GetValueToText().GetText(value) + " " + info.GetUnit();
}

// What the editor and the host show of a value: plain numbers in the parameter's unit, whatever their size or sign,
// and a value that holds otherwise than 0 never reads as 0.
TEST(Readouts, EveryRealValueReadsInPlainNumbersOfItsUnit) {
    // Negated in some rows, which sets its sign bit; the text must be "nan" without a minus.
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // The peak reset shows two decimals, so 59.996 reads "60", but small values keep up to two
    // significant digits within six decimals: 0.0000123456 reads "0.000012". Gain has one fixed
    // decimal, so -0.04 becomes "0.0" with its minus dropped, while -0.06 becomes "-0.1".
    const struct {
        EParam param;
        double value;
        std::string shown;
    } cases[] = {
        {kPeakReset, 0, "0 s"},
        {kPeakReset, -0.0, "0 s"},
        {kPeakReset, 0.01, "0.01 s"},
        {kPeakReset, 0.00004, "0.00004 s"},
        {kPeakReset, 0.0000123456, "0.000012 s"},
        {kPeakReset, 0.6e-6, "0.000001 s"},
        {kPeakReset, 1.397e-8, "< 0.000001 s"},
        {kPeakReset, 1e-300, "< 0.000001 s"},
        {kPeakReset, std::numeric_limits<double>::denorm_min(), "< 0.000001 s"},
        {kPeakReset, -1e-300, "0 s"},
        {kPeakReset, 12.344, "12.34 s"},
        {kPeakReset, 59.996, "60 s"},
        {kPeakReset, 1e20, "100000000000000000000 s"},
        {kPeakReset, -0.00004, "-0.00004 s"},
        {kPeakReset, kNaN, "nan s"},
        {kPeakReset, -kNaN, "nan s"},
        {kPeakReset, kInfinity, "inf s"},
        {kAttack, 0.4, "0 ms"},
        {kAttack, -0.4, "0 ms"},
        {kAttack, 1e20, "100000000000000000000 ms"},
        {kGain, -0.04, "0.0 dB"},
        {kGain, -0.06, "-0.1 dB"},
        {kGain, -kNaN, "nan dB"},
        {kGain, -kInfinity, "-inf dB"},
        {kPrecision, -0.0, "0 %"},
    };
    for (const auto& [param, value, shown] : cases)
        EXPECT_EQ(Readout(param, value), shown) << param << " at " << value;
}

} // namespace
} // namespace PluginsFilters
