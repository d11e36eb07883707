#include "datamodel/info/CustomPropertyInfo.h"

namespace Quarx::DataModel::Objects {

CCustomPropertyInfo::CCustomPropertyInfo(const IPropertyMetadata* metadata)
    : CObjectInfo("", ""), m_defaultValue(std::make_unique<CEmptyDynamicPropertyValue>()) {
    SetMetadataSilently(metadata);
}

CCustomPropertyInfo::CCustomPropertyInfo(const IConstCustomPropertyInfo& source)
    : CCustomPropertyInfo(source.GetMetadata()) {
    SetDefaultValueSilently(source.GetDefaultValue());
}

CCustomPropertyInfo& CCustomPropertyInfo::operator=(const CCustomPropertyInfo& source) {
    CopyFrom(source);
    return *this;
}

void CCustomPropertyInfo::SetDefaultValue(const IDynamicPropertyValue& value) {
    SetDefaultValueSilently(value);
    NotifyChange();
}

void CCustomPropertyInfo::SetMetadata(const IPropertyMetadata* metadata) {
    SetMetadataSilently(metadata);
    NotifyChange();
}

void CCustomPropertyInfo::SetMetadataSilently(const IPropertyMetadata* metadata) {
    m_metadata.reset(metadata ? metadata->Clone() : nullptr);
}

void CCustomPropertyInfo::CopyFrom(const IConstCustomPropertyInfo& source) {
    CopySilently(source);
    SetDefaultValueSilently(source.GetDefaultValue());
    SetMetadata(source.GetMetadata());
}

} // namespace Quarx::DataModel::Objects
