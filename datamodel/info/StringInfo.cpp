/*
 * Stores a text default beside the name and comment, and reports changes to it. Assignment takes
 * the same path as copying, so listeners hear of it too.
 */
#include "datamodel/info/StringInfo.h"

#include "datamodel/Helpers.h"

namespace Quarx::DataModel::Objects {

CStringInfo::CStringInfo(const char* name, const char* comment, const char* defaultValue)
    : CObjectInfo(name, comment), m_defaultValue(TextOrEmpty(defaultValue)) {
}

CStringInfo& CStringInfo::operator=(const CStringInfo& source) {
    CopyFrom(source);
    return *this;
}

void CStringInfo::SetDefaultValue(const char* text) {
    m_defaultValue = TextOrEmpty(text);
    NotifyChange();
}

void CStringInfo::CopyFrom(const IConstStringInfo& source) {
    // The silent copy goes first, so the one notification finds the record complete.
    CopySilently(source);
    SetDefaultValue(source.GetDefaultValue());
}

} // namespace Quarx::DataModel::Objects
