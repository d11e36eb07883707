/*
 * Supplies the value that a curve, a surface or a custom property holds when its constructor gets
 * null.
 */
#include "datamodel/objects/CaptureCurve.h"
#include "datamodel/objects/CaptureCustomProperty.h"
#include "datamodel/objects/CaptureSurface.h"
#include "math/FunctionsLibrary.h"
#include "math/LibraryFunctions.h"

namespace Quarx::DataModel::Objects {

template <>
const Math::IFunction* CConstCaptureCurve::CreateInitialValue() {
    // Cloned because the holder owns its initial value, even when told `owned` is false, and must
    // not delete the shared instance.
    return Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance().Clone();
}

template <>
const Math::IBinaryFunction* CConstCaptureSurface::CreateInitialValue() {
    return Math::TBinaryFunction<&Math::FunctionsLibrary::Average>::GetInstance().Clone();
}

template <>
const IDynamicPropertyValue* CConstCaptureCustomProperty::CreateInitialValue() {
    return new CEmptyDynamicPropertyValue;
}

} // namespace Quarx::DataModel::Objects
