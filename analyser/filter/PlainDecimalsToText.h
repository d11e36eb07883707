#pragma once

#include "datamodel/info/ParamValueToText.h"

namespace PluginsFilters {

/// [any] Shows a real value as plain decimals, never in exponent form: rounded to `significant` digits and with as many
/// decimals as those need, up to six, trailing zeros dropped ("12.34", "0.01", "0.00004", "60"). A value above 0 never
/// reads as 0: one too small for six places reads "< 0.000001". A value that is no number reads as printf shows it,
/// without a sign for a NaN.
class CPlainDecimalsToText : public Quarx::DataModel::Objects::CParamValueToText {
public:
    explicit CPlainDecimalsToText(int significant);

    IParamValueToText* Clone() const override { return new CPlainDecimalsToText(*this); }

protected:
    std::optional<std::string> ExpandPlaceholder(std::string_view placeholder, double value) const override;

private:
    int m_significant;
};

} // namespace PluginsFilters
