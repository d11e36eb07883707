#include "foundation/core/ObjectInfo.h"

#include "foundation/core/TextFunctions.h"

namespace Quarx::DataModel {

CObjectInfo::CObjectInfo(const char* name, const char* description) : name_(name), description_(description) {
}

CObjectInfo& CObjectInfo::operator=(const CObjectInfo& other) {
    return *this = static_cast<const IConstObjectInfo&>(other);
}

CObjectInfo& CObjectInfo::operator=(const IConstObjectInfo& other) {
    CopyFrom(other);
    return *this;
}

void CObjectInfo::SetName(const char* name) {
    name_ = name;
    NotifyChange();
}

void CObjectInfo::SetDescription(const char* description) {
    description_ = description;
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
    name_ = other.GetName();
    description_ = other.GetDescription();
}

} // namespace Quarx::DataModel
