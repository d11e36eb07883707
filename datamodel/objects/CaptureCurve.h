#pragma once

#include "datamodel/objects/CloningCaptureObject.h"

namespace Quarx::DataModel::Objects {

/// A new curve is y = x.
using CConstCaptureCurve = TConstCloningCaptureObject<IConstCaptureCurve>;
using CCaptureCurve = TCloningCaptureObject<IConstCaptureCurve>;

template <>
const Math::IFunction* CConstCaptureCurve::CreateInitialValue();

} // namespace Quarx::DataModel::Objects
