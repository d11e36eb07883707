#include "datamodel/info/ParamDataToText.h"

namespace Quarx::DataModel::Objects {

void CParamDataToText::SetParamInfo(const IConstParamInfo& info) {
    m_info.CopyFrom(info);
    NotifyChange();
}

bool CParamDataToText::FromText(const char* text, double* value) const {
    return m_info.GetValueToText().FromText(text, value) || TextToParamValue(text, value, m_info.GetType());
}

std::optional<std::string> CParamDataToText::ExpandPlaceholder(std::string_view placeholder, double value) const {
    if (placeholder == "{text_value}")
        return m_info.GetValueToText().GetText(value);
    if (placeholder == "{unit}")
        return m_info.GetUnit();
    if (placeholder == "{name}")
        return m_info.GetName();
    if (placeholder == "{comment}")
        return m_info.GetComment();
    if (placeholder == "{min}")
        return FormatNumber(m_info.GetMin());
    if (placeholder == "{max}")
        return FormatNumber(m_info.GetMax());
    if (placeholder == "{default}")
        return FormatNumber(m_info.GetDefault());
    return CParamValueToText::ExpandPlaceholder(placeholder, value);
}

} // namespace Quarx::DataModel::Objects
