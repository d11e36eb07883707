#include "datamodel/info/ParamType.h"

#include "foundation/core/ClassicLocale.h"
#include "foundation/core/Numbers.h"
#include "foundation/core/TextFunctions.h"
#include "math/FunctionsLibrary.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace Quarx::DataModel::Objects {

namespace {

constexpr size_t kPrintBufferSize = 512;

bool ReadTruthWord(std::string_view word, double* value) {
    const bool isTrue = word == "true" || word == "yes";
    if (!isTrue && word != "false" && word != "no")
        return false;
    *value = isTrue ? 1.0 : 0.0;
    return true;
}

std::string Print(const char* format, double value) {
    char buffer[kPrintBufferSize];
    return std::snprintf(buffer, sizeof buffer, format, value) < 0 ? "" : buffer;
}

} // namespace

int GetDefaultStepsCount(int type, double minimum, double maximum) {
    if (type == kParamTypeInteger)
        return Core::SaturateToInt(maximum - minimum + 1);
    return IsTwoStateType(type) ? 2 : kContinuousSteps;
}

double SnapParamValue(double value, double minimum, double maximum, int type) {
    if (IsTwoStateType(type))
        return (maximum - minimum) * 0.5 < value - minimum ? maximum : minimum;
    // Adding 0 turns a negative zero, which would be shown with its sign, into a plain one.
    return type == kParamTypeInteger ? Math::FunctionsLibrary::Round(value) + 0.0 : value;
}

bool TextToParamValue(const char* text, double* value, int type) {
    if (!text)
        return false;
    if (!IsDiscreteType(type)) {
        double real = 0;
        if (Core::TextToDouble(text, real) == 0)
            return false;
        *value = real;
        return true;
    }
    int whole = 0;
    if (Core::TextToInt(text, whole, 10) == 0)
        return IsTwoStateType(type) && ReadTruthWord(text, value);
    *value = whole;
    return true;
}

const char* GetDefaultValueFormat(int type) {
    return IsDiscreteType(type) ? "%.0f" : "%.2f";
}

std::string PrintValue(const char* format, double value) {
    const Core::CScopedClassicLocale locale;
    // A zero that a document stored as -0, or a value just below 0 that the format rounds to it, is no value below
    // the range's minimum of 0 nor above a maximum of 0: it reads "0.0", never "-0.0".
    const std::string zero = Print(format, 0.0);
    if (value == 0 || (value < 0 && Print(format, -value) == zero))
        return zero;
    // A NaN has no sign to show: "nan", never "-nan".
    return Print(format, std::isnan(value) ? std::fabs(value) : value);
}

void DefaultParamValueToText(double value, char** text, int type) {
    *text = Core::DuplicateText(PrintValue(GetDefaultValueFormat(type), value).c_str());
}

} // namespace Quarx::DataModel::Objects
