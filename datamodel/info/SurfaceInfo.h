#pragma once

#include "datamodel/info/FunctionInfo.h"
#include "math/algebra/Constants.h"

namespace Quarx::DataModel::Objects {

class CSurfaceInfo;

/// Describes a surface z = f(x, y).
class IConstSurfaceInfo : public virtual IConstObjectInfo {
public:
    using Record = CSurfaceInfo;

    virtual const IConstParamInfo& GetXInfo() const = 0;
    virtual const IConstParamInfo& GetYInfo() const = 0;
    virtual const IConstParamInfo& GetZInfo() const = 0;

    /// Valid until the description changes.
    virtual const Math::IBinaryFunction& GetDefaultFunction() const = 0;
};

/// Without a default function of its own, the default is flat at the z axis's default and follows it.
class CSurfaceInfo : public TFunctionInfo<Math::IBinaryFunction, Math::CConstantBinaryFunction, 3>,
                     public virtual IConstSurfaceInfo {
public:
    explicit CSurfaceInfo(const char* name = "", const char* comment = "") : TFunctionInfo(name, comment) {}
    CSurfaceInfo(const char* name, const char* comment, const IConstParamInfo& xInfo, const IConstParamInfo& yInfo,
                 const IConstParamInfo& zInfo);
    CSurfaceInfo(const CSurfaceInfo& source) = default;
    CSurfaceInfo(const IConstSurfaceInfo& source) : CSurfaceInfo() { CopyFrom(source); }
    CSurfaceInfo& operator=(const CSurfaceInfo& source);

    const IConstParamInfo& GetXInfo() const override { return Axis(0); }
    const IConstParamInfo& GetYInfo() const override { return Axis(1); }
    const IConstParamInfo& GetZInfo() const override { return Axis(2); }
    const Math::IBinaryFunction& GetDefaultFunction() const override { return GetDefaultOrConstant(); }

    /// The axes for editing in place. Their changes fire this record's changed event too.
    CParamInfo& GetXInfo() { return Axis(0); }
    CParamInfo& GetYInfo() { return Axis(1); }
    CParamInfo& GetZInfo() { return Axis(2); }
    void SetXInfo(const IConstParamInfo& info) { Axis(0).CopyFrom(info); }
    void SetYInfo(const IConstParamInfo& info) { Axis(1).CopyFrom(info); }
    void SetZInfo(const IConstParamInfo& info) { Axis(2).CopyFrom(info); }

    /// Keeps a clone. Fires no event.
    void SetDefaultFunction(const Math::IBinaryFunction& function) { StoreDefault(&function); }

    /// Copies every field and notifies once. A generated default of the source becomes a fixed one here.
    void CopyFrom(const IConstSurfaceInfo& source);
};

} // namespace Quarx::DataModel::Objects
