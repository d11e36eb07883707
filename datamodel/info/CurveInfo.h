#pragma once

#include "datamodel/info/FunctionInfo.h"
#include "math/algebra/Constants.h"

namespace Quarx::DataModel::Objects {

class CCurveInfo;

/// Describes a curve y = f(x).
class IConstCurveInfo : public virtual IConstObjectInfo {
public:
    using Record = CCurveInfo;

    virtual const IConstParamInfo& GetXInfo() const = 0;
    virtual const IConstParamInfo& GetYInfo() const = 0;
    const IConstParamInfo& GetXParamInfo() const { return GetXInfo(); }
    const IConstParamInfo& GetYParamInfo() const { return GetYInfo(); }

    /// Valid until the description changes.
    virtual const Math::IFunction& GetDefaultFunction() const = 0;
};

/// Without a default function of its own, the default is flat at the y axis's default and follows it.
class CCurveInfo : public TFunctionInfo<Math::IFunction, Math::CConstantFunction, 2>, public virtual IConstCurveInfo {
public:
    explicit CCurveInfo(const char* name = "", const char* comment = "") : TFunctionInfo(name, comment) {}
    CCurveInfo(const char* name, const char* comment, const IConstParamInfo& xInfo, const IConstParamInfo& yInfo,
               const Math::IFunction* defaultFunction = nullptr);
    CCurveInfo(const CCurveInfo& source) = default;
    CCurveInfo(const IConstCurveInfo& source) : CCurveInfo() { CopyFrom(source); }
    CCurveInfo& operator=(const CCurveInfo& source);

    const IConstParamInfo& GetXInfo() const override { return Axis(0); }
    const IConstParamInfo& GetYInfo() const override { return Axis(1); }
    const Math::IFunction& GetDefaultFunction() const override { return GetDefaultOrConstant(); }

    /// The axes for editing in place. Their changes fire this record's changed event too.
    CParamInfo& GetXInfo() { return Axis(0); }
    CParamInfo& GetYInfo() { return Axis(1); }
    void SetXInfo(const IConstParamInfo& info) { Axis(0).CopyFrom(info); }
    void SetYInfo(const IConstParamInfo& info) { Axis(1).CopyFrom(info); }

    /// Keeps a clone.
    void SetDefaultFunction(const Math::IFunction& function);

    /// Copies every field and notifies once. A generated default of the source becomes a fixed one here.
    void CopyFrom(const IConstCurveInfo& source);
};

} // namespace Quarx::DataModel::Objects
