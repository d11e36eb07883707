#include "datamodel/info/PanningValueToText.h"

#include "datamodel/Helpers.h"
#include "datamodel/info/ParamType.h"
#include "foundation/core/TextFunctions.h"

#include <cmath>

namespace Quarx::DataModel::Objects {

namespace {

constexpr const char* kCentre = "C";

} // namespace

void CPanningValueToText::ToText(double value, char** text) const {
    const double percent = 100 / m_range * value;
    const char* format = percent < 0 ? "%.0f%% L" : "%.0f%% R";
    *text = Core::DuplicateText(Differs(percent, 0) ? PrintValue(format, std::abs(percent)).c_str() : kCentre);
}

bool CPanningValueToText::FromText(const char* text, double* value) const {
    const std::string_view typed = TextOrEmpty(text);
    double percent = 0;
    if (typed != kCentre && !TextToParamValue(text, &percent, kParamTypeReal))
        return false;
    *value = (typed.ends_with('L') ? -std::abs(percent) : percent) * m_range * 0.01;
    return true;
}

} // namespace Quarx::DataModel::Objects
