#pragma once

#include "foundation/core/ObjectInfo.h"

#include <string>

namespace Quarx::DataModel::Objects {

class CStringInfo;

class IConstStringInfo : public virtual IConstObjectInfo {
public:
    using Record = CStringInfo;

    /// Never null.
    virtual const char* GetDefaultValue() const = 0;
};

class CStringInfo : public CObjectInfo, public virtual IConstStringInfo {
public:
    explicit CStringInfo(const char* name = "", const char* comment = "", const char* defaultValue = "");
    /// Takes the name and the comment only.
    explicit CStringInfo(const IConstObjectInfo& source) : CStringInfo(source.GetName(), source.GetComment()) {}
    CStringInfo(const CStringInfo& source) = default;
    CStringInfo& operator=(const CStringInfo& source);

    const char* GetDefaultValue() const override { return m_defaultValue.c_str(); }

    /// Notifies also when the text is unchanged.
    void SetDefaultValue(const char* text);

    /// Copies every field and notifies once.
    void CopyFrom(const IConstStringInfo& source);

private:
    std::string m_defaultValue;
};

} // namespace Quarx::DataModel::Objects
