#pragma once

#include "datamodel/info/ParamInfo.h"
#include "datamodel/info/ParamValueToText.h"

namespace Quarx::DataModel::Objects {

/// Adds placeholders for a parameter's description: "{name}", "{unit}", "{comment}", "{min}", "{max}", "{default}",
/// and "{text_value}" for the value as the description's own converter writes it.
class CParamDataToText : public CParamValueToText {
public:
    explicit CParamDataToText(const char* format = "%.1f", bool useSIPrefix = false,
                              const char* textTemplate = "{text_value} {unit}")
        : CParamValueToText(format, useSIPrefix, textTemplate) {}

    /// Copies the settings but not the description.
    CParamDataToText(const CParamDataToText& other) : CParamValueToText(other) {}

    /// Copies the description and fires the changed event.
    void SetParamInfo(const IConstParamInfo& info);

    bool FromText(const char* text, double* value) const override;
    IParamValueToText* Clone() const override { return new CParamDataToText(*this); }

protected:
    std::optional<std::string> ExpandPlaceholder(std::string_view placeholder, double value) const override;

private:
    CParamInfo m_info;
};

} // namespace Quarx::DataModel::Objects
