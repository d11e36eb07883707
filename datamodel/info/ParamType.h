#pragma once

#include <string>

namespace Quarx::DataModel::Objects {

/// Parameter types. They travel as `int`; every code above the last one counts as real.
enum EParamType : int {
    kParamTypeBoolean = 0, ///< Two states: the minimum and the maximum.
    kParamTypeInteger = 1,
    kParamTypeReal = 2,
    kParamTypeTrigger = 3, ///< Two states like a boolean, used for momentary switches.
};

/// The steps count of a parameter or control that moves freely.
inline constexpr int kContinuousSteps = -1;

constexpr bool IsTwoStateType(int type) {
    return type == kParamTypeBoolean || type == kParamTypeTrigger;
}

constexpr bool IsDiscreteType(int type) {
    return IsTwoStateType(type) || type == kParamTypeInteger;
}

/// How many values a parameter of this type and range can take, or kContinuousSteps.
int GetDefaultStepsCount(int type, double minimum, double maximum);

/// [any] The nearest value that the type allows. It does not clamp integers or reals.
double SnapParamValue(double value, double minimum, double maximum, int type);

/// [any] Reads the start of the text as a value of the type; `value` is untouched on failure.
bool TextToParamValue(const char* text, double* value, int type);

/// The printf format with which values of the type are shown unless something else is chosen.
const char* GetDefaultValueFormat(int type);

/// [any] Prints the value in the "C" locale with a format that takes one `double`, cut to 511 characters.
std::string PrintValue(const char* format, double value);

/// [any] Prints the value in the default format. The caller frees `*text` with `delete[]`.
void DefaultParamValueToText(double value, char** text, int type);

} // namespace Quarx::DataModel::Objects
