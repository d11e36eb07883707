#pragma once

#include "foundation/core/Capture.h"
#include "foundation/core/Value.h"

namespace Quarx::DataModel {

/// An observable value that tells whether somebody is holding it, as a user does who drags a knob.
template <class T>
class TIConstCaptureValue : public virtual Core::TIConstValue<T>, public virtual Core::IConstCapture {};

/// Whoever edits the value interactively brackets the edit with `Capture` and `Release`.
template <class T>
class TICaptureValue : public virtual Core::TIValue<T>,
                       public virtual TIConstCaptureValue<T>,
                       public virtual Core::ICapture {};

} // namespace Quarx::DataModel
