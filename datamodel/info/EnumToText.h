#pragma once

#include "datamodel/info/ParamValueToText.h"

#include <string>
#include <vector>

namespace Quarx::DataModel::Objects {

/// One text for each whole value, from a list separated by ";".
class CEnumToText : public virtual IParamValueToText {
public:
    explicit CEnumToText(const char* texts = "", int firstValue = 0) { SetTexts(texts, firstValue); }

    void SetTexts(const char* texts, int firstValue);
    int GetFirstValue() const { return m_firstValue; }
    void SetCaseSensitive(bool sensitive) { m_caseSensitive = sensitive; }

    void ToText(double value, char** text) const override;
    /// A text that is not in the list is read as a whole number.
    bool FromText(const char* text, double* value) const override;
    IParamValueToText* Clone() const override { return new CEnumToText(*this); }

private:
    bool Matches(std::string_view entry, std::string_view text) const;

    std::vector<std::string> m_texts;
    int m_firstValue = 0;
    bool m_caseSensitive = false;
};

} // namespace Quarx::DataModel::Objects
