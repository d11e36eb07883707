#include "datamodel/info/ParamInfo.h"

#include "datamodel/Helpers.h"

namespace Quarx::DataModel::Objects {

CParamInfo::CParamInfo(int type, double minimum, double maximum, double defaultValue, const char* name,
                       const char* unit, const char* comment, IParamValueToText* converter,
                       IParamPositionMapper* mapper)
    : CObjectInfo(name, comment), m_type(type), m_minimum(minimum), m_maximum(maximum), m_default(defaultValue),
      m_unit(TextOrEmpty(unit)), m_linearMapper(type, minimum, maximum),
      m_valueToText(converter ? converter : new CParamValueToText(GetDefaultValueFormat(type)), true),
      m_positionMapper(mapper ? mapper : &m_linearMapper, mapper != nullptr) {
}

CParamInfo::CParamInfo(const IConstParamInfo& source)
    : CParamInfo(source.GetType(), source.GetMin(), source.GetMax(), source.GetDefault(), source.GetName(),
                 source.GetUnit(), source.GetComment(), source.GetValueToText().Clone(),
                 source.GetPositionMapper().Clone()) {
}

CParamInfo& CParamInfo::operator=(const CParamInfo& source) {
    CopyFrom(source);
    return *this;
}

void CParamInfo::SetType(int type) {
    if (StoreIfChanged(m_type, type))
        OnRangeChanged();
}

void CParamInfo::SetUnit(const char* unit) {
    m_unit = TextOrEmpty(unit);
    NotifyChange();
}

void CParamInfo::SetMin(double minimum) {
    if (StoreIfChanged(m_minimum, minimum))
        OnRangeChanged();
}

void CParamInfo::SetDefault(double value) {
    if (StoreIfChanged(m_default, value))
        NotifyChange();
}

void CParamInfo::SetMax(double maximum) {
    if (StoreIfChanged(m_maximum, maximum))
        OnRangeChanged();
}

void CParamInfo::SetValueToText(IParamValueToText* converter, bool owned) {
    m_valueToText.Set(converter, owned);
    NotifyChange();
}

void CParamInfo::SetPositionMapper(IParamPositionMapper* mapper, bool owned) {
    m_positionMapper.Set(mapper, owned);
    NotifyChange();
}

void CParamInfo::CopyFrom(const IConstParamInfo& source) {
    CopySilently(source);
    m_type = source.GetType();
    m_minimum = source.GetMin();
    m_maximum = source.GetMax();
    m_default = source.GetDefault();
    m_unit = TextOrEmpty(source.GetUnit());
    m_valueToText.Set(source.GetValueToText().Clone(), true);
    m_positionMapper.Set(source.GetPositionMapper().Clone(), true);
    OnRangeChanged();
}

void CParamInfo::OnRangeChanged() {
    m_linearMapper.SetType(m_type);
    m_linearMapper.SetMin(m_minimum);
    m_linearMapper.SetMax(m_maximum);
    NotifyChange();
}

} // namespace Quarx::DataModel::Objects
