#pragma once

#include "datamodel/objects/CloningCaptureObject.h"

namespace Quarx::DataModel::Objects {

/// A new custom property holds the empty value.
using CConstCaptureCustomProperty = TConstCloningCaptureObject<IConstCaptureCustomProperty>;
using CCaptureCustomProperty = TCloningCaptureObject<IConstCaptureCustomProperty>;

template <>
const IDynamicPropertyValue* CConstCaptureCustomProperty::CreateInitialValue();

} // namespace Quarx::DataModel::Objects
