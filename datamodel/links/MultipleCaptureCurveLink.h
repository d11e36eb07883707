#pragma once

#include "datamodel/links/MultipleCaptureObjectLink.h"
#include "math/algebra/Aggregates.h"

#include <memory>

namespace Quarx::DataModel::Objects {

/// Combines curves point by point, at first into their sum. Without sources the result is 0 everywhere.
class CMultipleCaptureCurveLink : public TMultipleCaptureObjectLink<IConstCaptureCurve, ICaptureCurve> {
public:
    CMultipleCaptureCurveLink();

    /// Keeps a clone of the operation, such as a `Math::TFunctionsOperation`, without its members.
    void SetOperation(const Math::CFunctionsAggregate& operation);

    void Update(IConstCaptureCurve* cause) override;

private:
    std::unique_ptr<Math::CFunctionsAggregate> m_operation;
};

} // namespace Quarx::DataModel::Objects
