/*
 * Instantiates the parameter and string wrappers once, to match the header's extern template
 * declarations.
 */
#include "datamodel/wrappers/CaptureValueWrapper.h"

namespace Quarx::DataModel {

template class TConstCaptureValueWrapper<ICaptureParam>;
template class TCaptureValueWrapper<ICaptureParam>;
template class TConstCaptureValueWrapper<ICaptureString>;
template class TCaptureValueWrapper<ICaptureString>;

} // namespace Quarx::DataModel
