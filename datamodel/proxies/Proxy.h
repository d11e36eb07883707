#pragma once

#include "datamodel/CaptureObject.h"

namespace Quarx::DataModel {

/// How a model drives the proxies that mirror other threads' values for it.
class IProxyValueUpdate {
public:
    virtual ~IProxyValueUpdate() = default;

    /// [owner] Takes over a pending change of the source and notifies its observers.
    virtual void UpdateValue() = 0;

    /// While off, changes stay pending; gestures still come through.
    virtual void EnableUpdate(bool enable) = 0;
};

// `Object` is the read-only capture interface of the kind, such as IConstCaptureParam.

template <class Object>
class TIConstCaptureObjectProxy : public virtual Object, public virtual IProxyValueUpdate {};

template <class Object, class Writable = typename Object::WritableInterface>
class TICaptureObjectProxy : public virtual TIConstCaptureObjectProxy<Object>, public virtual Writable {};

template <class Object>
class TIConstCaptureObjectTimerProxy : public virtual TIConstCaptureObjectProxy<Object>,
                                       public virtual Core::IRefreshTime {};

template <class Object, class Writable = typename Object::WritableInterface>
class TICaptureObjectTimerProxy : public virtual TIConstCaptureObjectTimerProxy<Object>,
                                  public virtual TICaptureObjectProxy<Object, Writable> {};

} // namespace Quarx::DataModel
