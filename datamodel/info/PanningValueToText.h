#pragma once

#include "datamodel/info/ParamValueToText.h"

namespace Quarx::DataModel::Objects {

/// Writes and reads pan positions as "50% L", "C" and "25% R".
class CPanningValueToText : public virtual IParamValueToText {
public:
    /// The range is the value that counts as 100% to either side.
    explicit CPanningValueToText(double range) : m_range(range) {}

    void ToText(double value, char** text) const override;
    bool FromText(const char* text, double* value) const override;
    IParamValueToText* Clone() const override { return new CPanningValueToText(*this); }

private:
    double m_range;
};

} // namespace Quarx::DataModel::Objects
