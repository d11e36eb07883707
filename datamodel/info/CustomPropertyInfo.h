#pragma once

#include "datamodel/info/DynamicPropertyValue.h"
#include "foundation/core/ObjectInfo.h"
#include "foundation/runtime/ObjectFactory.h"

#include <memory>

namespace Quarx::DataModel::Objects {

class CCustomPropertyInfo;

/// What a description can offer to the values of its property: objects that they ask for by name and type id.
class IPropertyMetadata : public virtual Runtime::IObjectFactory {
public:
    /// The caller owns the copy.
    virtual IPropertyMetadata* Clone() const = 0;
};

class IConstCustomPropertyInfo : public virtual IConstObjectInfo {
public:
    using Record = CCustomPropertyInfo;

    virtual const IDynamicPropertyValue& GetDefaultValue() const = 0;
    /// Owned by the description; may be null.
    virtual IPropertyMetadata* GetMetadata() const = 0;
};

/// Keeps clones of the default value and the metadata. The default starts as the empty value.
class CCustomPropertyInfo : public CObjectInfo, public virtual IConstCustomPropertyInfo {
public:
    explicit CCustomPropertyInfo(const IPropertyMetadata* metadata = nullptr);
    /// Takes the default value and the metadata but not the texts, which only `CopyFrom` brings.
    CCustomPropertyInfo(const IConstCustomPropertyInfo& source);
    CCustomPropertyInfo(const CCustomPropertyInfo& source)
        : CCustomPropertyInfo(static_cast<const IConstCustomPropertyInfo&>(source)) {}
    CCustomPropertyInfo& operator=(const CCustomPropertyInfo& source);

    const IDynamicPropertyValue& GetDefaultValue() const override { return *m_defaultValue; }
    IPropertyMetadata* GetMetadata() const override { return m_metadata.get(); }

    void SetDefaultValue(const IDynamicPropertyValue& value);
    void SetDefaultValueSilently(const IDynamicPropertyValue& value) { m_defaultValue.reset(value.Clone()); }
    void SetMetadata(const IPropertyMetadata* metadata);
    void SetMetadataSilently(const IPropertyMetadata* metadata);

    /// Copies every field and notifies once.
    void CopyFrom(const IConstCustomPropertyInfo& source);

private:
    std::unique_ptr<IPropertyMetadata> m_metadata;
    std::unique_ptr<IDynamicPropertyValue> m_defaultValue;
};

} // namespace Quarx::DataModel::Objects
