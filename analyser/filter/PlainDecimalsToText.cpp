/*
 * Prints a real value with a fixed number of significant figures by choosing the decimals for
 * printf and then trimming zeros. It replaces only the "{value}" part of the base class's text.
 */
#include "analyser/filter/PlainDecimalsToText.h"

#include "datamodel/info/ParamType.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace PluginsFilters {
namespace {

using namespace Quarx::DataModel::Objects;

/// Six places show a microsecond, finer than a sample at any rate that a host runs at, and fit the editor's readouts.
constexpr int kFinestDecimals = 6;

} // namespace

// At least one figure, so that the count of decimals below starts from 0 or more.
CPlainDecimalsToText::CPlainDecimalsToText(int significant)
    : CParamValueToText("%.0f"), m_significant(std::max(significant, 1)) {
}

std::optional<std::string> CPlainDecimalsToText::ExpandPlaceholder(std::string_view placeholder, double value) const {
    if (placeholder != "{value}")
        return CParamValueToText::ExpandPlaceholder(placeholder, value);
    // Rounding comes first because the format can only cut decimals: with four figures 123456 has
    // to become 123500 here.
    const double rounded = RoundToSignificantDigits(value, m_significant);
    // These have no usable logarithm, and converting an infinite or NaN result to int would be
    // undefined.
    if (rounded == 0 || !std::isfinite(rounded))
        return PrintValue("%.0f", rounded);
    const int leading = static_cast<int>(std::floor(std::log10(std::abs(rounded))));
    // With four figures, 12.34 has its leading digit at 1 and gets 4 - 1 - 1 = 2 decimals; 0.00004
    // has it at -5 and would get 8, which is cut to 6.
    const int decimals = std::clamp(m_significant - 1 - leading, 0, kFinestDecimals);
    std::string number = PrintValue(("%." + std::to_string(decimals) + "f").c_str(), rounded);
    // Nothing but zeros was printed, as for 0.0000001. A negative value this small reads as plain
    // "0".
    if (number.find_first_not_of("-0.") == std::string::npos)
        return rounded > 0 ? "< 0." + std::string(kFinestDecimals - 1, '0') + "1" : "0";
    // Only digits after a point may go: "60.00" becomes "60", but "1200" must keep its zeros.
    if (number.find('.') != std::string::npos) {
        number.erase(number.find_last_not_of('0') + 1);
        if (number.back() == '.')
            number.pop_back();
    }
    return number;
}

} // namespace PluginsFilters
