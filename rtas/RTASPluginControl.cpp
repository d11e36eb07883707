/*
 * Describes one parameter to the host, converting between host values and the parameter's own
 * units through the borrowed adapter. The default is kept in the parameter's units and converted
 * on each request, so it follows a change of the adapter's mapping. Names and value texts are
 * abbreviated first and then cut to the host's length.
 */
#include "rtas/RTASPluginControl.h"

#include "foundation/core/Numbers.h"
#include "foundation/text/Abbreviation.h"
#include "rtas-library/DAEError.h"
#include "rtas-library/LengthPrefixedString.h"
#include "rtas/RTASParamAdapter.h"

#include <cmath>

namespace QuarxExt::RTASPlugin {
namespace {

using namespace Quarx::DataModel::Objects;

constexpr int32_t kContinuousControlSteps = 1024;
constexpr const char* kOutputPrefix = "OUT:";
constexpr int32_t kMaxNameWithoutPrefix = 12;

void CopyAbbreviated(const std::string& text, char* buffer, int32_t length) {
    CopyTextLimited(Quarx::CoreUtilities::AbbreviateText(text.c_str(), length, false), buffer, length);
}

} // namespace

CRTASPluginControl::CRTASPluginControl(const CRTASParamAdapter& adapter, bool isOutput)
    : m_adapter(adapter), m_isOutput(isOutput) {
    SetDefaultValue(adapter.GetInfo().GetDefault());
}

void CRTASPluginControl::SetDefaultValue(double value) {
    m_defaultValue = value;
    SetValue(m_adapter.ToHostValue(value));
}

FourCharCode CRTASPluginControl::GetControlID() const {
    return static_cast<FourCharCode>(m_adapter.GetHostIndex());
}

int32_t CRTASPluginControl::GetDefaultHostValue() const {
    return m_adapter.ToHostValue(m_defaultValue);
}

// Unlike SetDefaultValue, this leaves the control where it is.
void CRTASPluginControl::SetDefaultHostValue(int32_t hostValue) {
    m_defaultValue = m_adapter.FromHostValue(hostValue);
}

int32_t CRTASPluginControl::GetStepCount() const {
    const IConstParamInfo& info = m_adapter.GetInfo();
    if (IsTwoStateType(info.GetType()))
        return 2;
    // Both ends count, so a range of -12 to 12 has 25 steps, and swapped ends give the same. A
    // count too large for an int saturates.
    if (info.GetType() == kParamTypeInteger)
        return Quarx::Core::SaturateToInt(std::abs(info.GetMax() - info.GetMin()) + 1);
    return kContinuousControlSteps;
}

bool CRTASPluginControl::IsContinuous() const {
    return !IsDiscreteType(m_adapter.GetInfo().GetType());
}

int32_t CRTASPluginControl::TextToHostValue(const char* text) const {
    double value = 0;
    // Text that cannot be read, or reads as NaN, throws and so never becomes a host value.
    DAEThrowIfFalse(m_adapter.GetInfo().GetValueToText().FromText(text, &value) && !std::isnan(value));
    return m_adapter.ToHostValue(value);
}

void CRTASPluginControl::GetNameFitting(char* buffer, int32_t length, FourCharCode) const {
    // An output's name gets its prefix from a length of 13 up; at 12 or less the room is left to
    // the name.
    const std::string prefix = m_isOutput && length > kMaxNameWithoutPrefix ? kOutputPrefix : "";
    CopyAbbreviated(prefix + m_adapter.GetInfo().GetName(), buffer, length);
}

void CRTASPluginControl::GetValueString(char* buffer, int32_t length, int32_t hostValue) const {
    const IConstParamInfo& info = m_adapter.GetInfo();
    std::string text = info.GetValueToText().GetText(GetValueOf(hostValue));
    if (*info.GetUnit())
        text.append(" ").append(info.GetUnit());
    CopyAbbreviated(text, buffer, length);
}

// Many values share a host value; the parameter's own value, or its default, is the one that the editor shows.
double CRTASPluginControl::GetValueOf(int32_t hostValue) const {
    // The current value is tried before the default, so it wins when both share the host value.
    for (const double value : {m_adapter.GetValue(), m_defaultValue}) {
        if (hostValue == m_adapter.ToHostValue(value))
            return value;
    }
    return m_adapter.FromHostValue(hostValue);
}

void CopyTextLimited(const char* source, char* buffer, int32_t length) {
    if (!buffer)
        return;
    // A null source or a length of 0 or less counts as empty text, which still writes the
    // terminator.
    const std::string_view text = source && length > 0 ? source : "";
    const auto textLength = static_cast<int32_t>(text.size());
    // With a length of 8, a text of 8 characters stays whole and one of 9 is cut to 7. Empty text
    // passes its own 0, as length - 1 could be negative.
    CopyToCString(text, buffer, text.empty() || textLength <= length ? textLength : length - 1);
}

} // namespace QuarxExt::RTASPlugin
