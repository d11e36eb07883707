#include "foundation/core/ObjectInfo.h"

#include "foundation/core/TextFunctions.h"

namespace Quarx::DataModel {

CObjectInfo::CObjectInfo(const char* name, const char* description) : m_name(name), m_description(description) {
}

CObjectInfo& CObjectInfo::operator=(const CObjectInfo& other) {
    return *this = static_cast<const IConstObjectInfo&>(other);
}

CObjectInfo& CObjectInfo::operator=(const IConstObjectInfo& other) {
    CopyFrom(other);
    return *this;
}

void CObjectInfo::SetName(const char* name) {
    m_name = name;
    NotifyChange();
}

void CObjectInfo::SetDescription(const char* description) {
    m_description = description;
    NotifyChange();
}

void CObjectInfo::CopyFrom(const IConstObjectInfo& other) {
    CopySilently(other);
    NotifyChange();
}

bool CObjectInfo::IsEqual(const IConstObjectInfo& other) const {
    return Core::SafeStrEqual(GetName(), other.GetName()) &&
           Core::SafeStrEqual(GetDescription(), other.GetDescription());
}

void CObjectInfo::CopySilently(const IConstObjectInfo& other) {
    m_name = other.GetName();
    m_description = other.GetDescription();
}

} // namespace Quarx::DataModel
