#include "datamodel/info/EnumToText.h"

#include "datamodel/Helpers.h"
#include "datamodel/info/ParamType.h"
#include "foundation/core/CharStringTokenizer.h"
#include "foundation/core/TextFunctions.h"
#include "math/FunctionsLibrary.h"

#include <algorithm>
#include <cctype>

namespace Quarx::DataModel::Objects {

void CEnumToText::SetTexts(const char* texts, int firstValue) {
    m_texts.clear();
    for (const char* entry : Core::Tokenize(texts, ';'))
        m_texts.emplace_back(entry);
    m_firstValue = firstValue;
}

void CEnumToText::ToText(double value, char** text) const {
    const double index = Math::FunctionsLibrary::Round(value) - m_firstValue;
    const bool listed = index >= 0 && index < static_cast<double>(m_texts.size());
    *text = Core::DuplicateText(listed ? m_texts[static_cast<size_t>(index)].c_str() : "Out Of Bounds");
}

bool CEnumToText::FromText(const char* text, double* value) const {
    const auto found =
        std::ranges::find_if(m_texts, [&](const std::string& entry) { return Matches(entry, TextOrEmpty(text)); });
    if (found == m_texts.end())
        return TextToParamValue(text, value, kParamTypeInteger);
    *value = static_cast<double>(found - m_texts.begin()) + m_firstValue;
    return true;
}

bool CEnumToText::Matches(std::string_view entry, std::string_view text) const {
    return std::ranges::equal(entry, text, [this](unsigned char first, unsigned char second) {
        return m_caseSensitive ? first == second : std::toupper(first) == std::toupper(second);
    });
}

} // namespace Quarx::DataModel::Objects
