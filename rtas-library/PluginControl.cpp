/*
 * Implements controls that store a 32-bit host value and convert it to a number or a text when
 * asked. The continuous and discrete classes keep their own range and hand it to the conversions
 * of ControlValues. Typed text goes through ReadNumber, which throws when there is no number;
 * CProcess::TextToControlValue turns that into a result code. The on/off control is a discrete one
 * from 0 to 1 that tries its two texts first.
 */
#include "rtas-library/PluginControl.h"

#include "rtas-library/ControlValues.h"
#include "rtas-library/DAEError.h"
#include "rtas-library/LengthPrefixedString.h"

#include <charconv>
#include <cmath>
#include <strings.h>

namespace {

// Only the step count that is reported; the conversions do not round to these steps.
constexpr int32_t kContinuousSteps = 1024;
constexpr int kShownDecimals = 2;

/// The number that the text begins with; a unit may follow it.
double ReadNumber(std::string_view text) {
    // from_chars takes neither leading spaces nor a plus sign. The minimum covers a text of
    // nothing else, where the search gives npos.
    text.remove_prefix(std::min(text.find_first_not_of(" +"), text.size()));
    double number = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), number);
    // "12 dB" reads as 12, and an empty text throws. "nan" parses without an error, so it needs
    // its own test.
    DAEThrowIfFalse(read.ec == std::errc() && !std::isnan(number));
    return number;
}

} // namespace

bool CPluginControl::AcceptsKey(char character) const {
    constexpr std::string_view kNumberKeys = "0123456789.-+";
    constexpr std::string_view kBackspaceAndArrows = "\x08\x1C\x1D";
    return kNumberKeys.find(character) != std::string_view::npos ||
           kBackspaceAndArrows.find(character) != std::string_view::npos;
}

CNamedPluginControl::CNamedPluginControl(FourCharCode id, std::string name, int32_t defaultHostValue, bool automatable)
    : m_id(id), m_name(std::move(name)), m_default(defaultHostValue), m_automatable(automatable) {
    // The control starts at its default; a later SetDefaultHostValue leaves the current value
    // alone.
    SetValue(defaultHostValue);
}

void CNamedPluginControl::GetNameFitting(char* buffer, int32_t length, FourCharCode) const {
    CopyToCString(ChooseNameVariant(m_name, length), buffer, length);
}

// The default is converted from the arguments, because the base is built before m_minimum and
// m_maximum have values.
CPluginControl_Continuous::CPluginControl_Continuous(FourCharCode id, std::string name, double minimum, double maximum,
                                                     double defaultValue, bool automatable)
    : CNamedPluginControl(id, std::move(name), RangeDoubleToControlLong(defaultValue, minimum, maximum), automatable),
      m_minimum(minimum), m_maximum(maximum) {
}

int32_t CPluginControl_Continuous::ContinuousToHostValue(double value) const {
    return RangeDoubleToControlLong(value, m_minimum, m_maximum);
}

double CPluginControl_Continuous::HostValueToContinuous(int32_t hostValue) const {
    return ControlLongToRangeDouble(hostValue, m_minimum, m_maximum);
}

int32_t CPluginControl_Continuous::GetStepCount() const {
    return kContinuousSteps;
}

int32_t CPluginControl_Continuous::TextToHostValue(const char* text) const {
    return ContinuousToHostValue(ReadNumber(text));
}

void CPluginControl_Continuous::GetValueString(char* buffer, int32_t length, int32_t hostValue) const {
    char text[kMaxStringLength];
    // A number too long for the array gives an empty text, not a truncated one.
    const auto written = std::to_chars(std::begin(text), std::end(text), HostValueToContinuous(hostValue),
                                       std::chars_format::fixed, kShownDecimals);
    CopyToCString({text, written.ec == std::errc() ? written.ptr : text}, buffer, length);
}

CPluginControl_Discrete::CPluginControl_Discrete(FourCharCode id, std::string name, int32_t minimum, int32_t maximum,
                                                 int32_t defaultValue, bool automatable)
    : CNamedPluginControl(id, std::move(name), RangeValueToControlLong(defaultValue, minimum, maximum), automatable),
      m_minimum(minimum), m_maximum(maximum) {
}

int32_t CPluginControl_Discrete::ConvertToControlValue(int32_t value) const {
    return RangeValueToControlLong(value, m_minimum, m_maximum);
}

int32_t CPluginControl_Discrete::HostValueToDiscrete(int32_t hostValue) const {
    return ControlLongToRangeValue(hostValue, m_minimum, m_maximum);
}

int32_t CPluginControl_Discrete::TextToHostValue(const char* text) const {
    // Rounding comes first so that the control lands on a whole number: "3.6" in a range of 0 to
    // 10 is stored as 4.
    return RangeDoubleToControlLong(std::round(ReadNumber(text)), m_minimum, m_maximum);
}

void CPluginControl_Discrete::GetValueString(char* buffer, int32_t length, int32_t hostValue) const {
    CopyToCString(std::to_string(HostValueToDiscrete(hostValue)), buffer, length);
}

CPluginControl_OnOff::CPluginControl_OnOff(FourCharCode id, std::string name, bool defaultValue, bool automatable,
                                           const char* onText, const char* offText)
    : CPluginControl_Discrete(id, std::move(name), 0, 1, defaultValue, automatable), m_onText(onText ? onText : "On"),
      m_offText(offText ? offText : "Off") {
}

int32_t CPluginControl_OnOff::TextToHostValue(const char* text) const {
    // The texts come before the number, so a state whose text is itself a number is still
    // recognized by it.
    if (strcasecmp(text, m_onText.c_str()) == 0)
        return kMaxHostValue;
    if (strcasecmp(text, m_offText.c_str()) == 0)
        return kMinHostValue;
    // "0.4" rounds to off, and "7" is beyond the range and counts as on.
    return CPluginControl_Discrete::TextToHostValue(text);
}

void CPluginControl_OnOff::GetValueString(char* buffer, int32_t length, int32_t hostValue) const {
    // The switch is at host value 0: 2147483648 / 4294967295 is just above 0.5 and rounds to 1,
    // while -1 falls just below and rounds to 0.
    CopyToCString(HostValueToDiscrete(hostValue) != 0 ? m_onText : m_offText, buffer, length);
}
