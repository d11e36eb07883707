#pragma once

#include "datamodel/objects/BaseCaptureObject.h"
#include "foundation/core/Ownership.h"
#include "math/algebra/Constants.h"

namespace Quarx::DataModel::Objects {

/// Shows a constant, such as a formula, as a read-only parameter. It does not clamp and fires nothing by itself.
class CConstantToCaptureParamAdapter : public TBaseCaptureObject<IConstCaptureParam> {
public:
    /// Null gives the constant 0.
    explicit CConstantToCaptureParamAdapter(const Math::IConstant* constant = nullptr, bool owned = true)
        : m_constant(constant ? constant : new Math::CConstant(0), owned || !constant) {}

    /// Copies the description and clones the constant.
    CConstantToCaptureParamAdapter(const CConstantToCaptureParamAdapter& other)
        : TBaseCaptureObject(other), m_constant(other.m_constant->Clone(), true) {}

    double GetValue() const override { return m_constant->GetValue(); }

private:
    Core::TOwnership<const Math::IConstant> m_constant;
};

} // namespace Quarx::DataModel::Objects
