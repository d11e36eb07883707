#pragma once

#include "datamodel/objects/CloningCaptureObject.h"

namespace Quarx::DataModel::Objects {

/// A new surface is z = (x + y) / 2.
using CConstCaptureSurface = TConstCloningCaptureObject<IConstCaptureSurface>;
using CCaptureSurface = TCloningCaptureObject<IConstCaptureSurface>;

template <>
const Math::IBinaryFunction* CConstCaptureSurface::CreateInitialValue();

} // namespace Quarx::DataModel::Objects
