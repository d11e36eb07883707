#pragma once

#include "SkinEngine/model/SkinModelFactory.h"

#include <limits>

// Descriptions for `CSkinModelFactory::PublishProperty`. Without a name, a property is called by its identifier.
namespace Quarx::AppEngine {

inline constexpr double kMaxInteger = std::numeric_limits<int32_t>::max();

inline SPropertyDescription SwitchProperty(bool isOn, const char* texts = nullptr, const char* name = nullptr) {
    SPropertyDescription description = SPropertyDescription::Switch(isOn, texts);
    description.name = name;
    return description;
}

inline SPropertyDescription RealProperty(double minimum, double maximum, double value, const char* name = nullptr) {
    return {DataModel::Objects::kParamTypeReal, minimum, maximum, value, "", nullptr, name};
}

inline SPropertyDescription IntegerProperty(double minimum, double maximum, double value, const char* name = nullptr) {
    return {DataModel::Objects::kParamTypeInteger, minimum, maximum, value, "", nullptr, name};
}

/// One of the texts, which are separated by ";" and numbered from 0.
inline SPropertyDescription ChoiceProperty(int value, const char* texts, const char* name = nullptr) {
    SPropertyDescription description = IntegerProperty(0, Core::CCharString(texts).CountOccurrences(";"), value, name);
    description.valueTexts = texts;
    return description;
}

} // namespace Quarx::AppEngine
