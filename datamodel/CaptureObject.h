#pragma once

#include "datamodel/CaptureValue.h"
#include "datamodel/info/CurveInfo.h"
#include "datamodel/info/CustomPropertyInfo.h"
#include "datamodel/info/ParamInfo.h"
#include "datamodel/info/StringInfo.h"
#include "datamodel/info/SurfaceInfo.h"
#include "foundation/core/Interfaces.h"
#include "foundation/runtime/TypeInfo.h"

namespace Quarx::DataModel {

template <class T, class Info>
class TICaptureObject;

/// An observable value with a gesture state and a description.
///
/// A text or object that `GetValue` answers belongs to the capture object and is valid until its next change.
/// Listeners run on the thread that made the change and must be removed before the object is destroyed.
template <class T, class Info>
class TIConstCaptureObject : public virtual TIConstCaptureValue<T> {
public:
    /// For code that is written once for all kinds.
    using ValueType = T;
    using InfoType = Info;
    using ConstInterface = TIConstCaptureObject<T, Info>;
    using WritableInterface = TICaptureObject<T, Info>;

    /// [any] The description, which lives at least as long as the object. A change of the description fires the
    /// description's own event, not the value-changed event.
    virtual const Info& GetInfo() const = 0;
    /// [any] As `GetInfo`, for code that is written once for all kinds.
    virtual const IConstObjectInfo& GetObjectInfo() const { return GetInfo(); }
};

/// `SetValue` stores before it notifies, and works inside and outside a gesture alike.
template <class T, class Info>
class TICaptureObject : public virtual TIConstCaptureObject<T, Info>, public virtual TICaptureValue<T> {};

/// A capture object that stands for something else, and can be cut from it.
template <class T, class Info>
class TIConstCaptureObjectWrapper : public virtual Core::IDisconnect, public virtual TIConstCaptureObject<T, Info> {};

template <class T, class Info>
class TICaptureObjectWrapper : public virtual TIConstCaptureObjectWrapper<T, Info>,
                               public virtual TICaptureObject<T, Info> {};

using IConstCaptureParam = TIConstCaptureObject<double, Objects::IConstParamInfo>;
using IConstCaptureString = TIConstCaptureObject<const char*, Objects::IConstStringInfo>;
using IConstCaptureCurve = TIConstCaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>;
using IConstCaptureSurface = TIConstCaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>;
using IConstCaptureCustomProperty =
    TIConstCaptureObject<const Objects::IDynamicPropertyValue&, Objects::IConstCustomPropertyInfo>;

using ICaptureParam = IConstCaptureParam::WritableInterface;
using ICaptureString = IConstCaptureString::WritableInterface;
using ICaptureCurve = IConstCaptureCurve::WritableInterface;
using ICaptureSurface = IConstCaptureSurface::WritableInterface;
using ICaptureCustomProperty = IConstCaptureCustomProperty::WritableInterface;

/// The wrapper interfaces of a kind, named by any of its capture interfaces: `TIWrapperOf<ICaptureParam>`.
template <class Object>
using TIConstWrapperOf = TIConstCaptureObjectWrapper<typename Object::ValueType, typename Object::InfoType>;
template <class Object>
using TIWrapperOf = TICaptureObjectWrapper<typename Object::ValueType, typename Object::InfoType>;

/// [any] The value to which an object of each kind is reset. It belongs to the description.
inline double DefaultValueOf(const Objects::IConstParamInfo& info) {
    return info.GetDefault();
}

inline const char* DefaultValueOf(const Objects::IConstStringInfo& info) {
    return info.GetDefaultValue();
}

inline const Math::IFunction& DefaultValueOf(const Objects::IConstCurveInfo& info) {
    return info.GetDefaultFunction();
}

inline const Math::IBinaryFunction& DefaultValueOf(const Objects::IConstSurfaceInfo& info) {
    return info.GetDefaultFunction();
}

inline const Objects::IDynamicPropertyValue& DefaultValueOf(const Objects::IConstCustomPropertyInfo& info) {
    return info.GetDefaultValue();
}

} // namespace Quarx::DataModel

QUARX_TYPE_INFO(Quarx::DataModel::ICaptureParam, "ICaptureParam", "{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}");
QUARX_TYPE_INFO(Quarx::DataModel::ICaptureString, "ICaptureString", "{1D41C51D-D802-4836-BFC9-14D33EDE6974}");
QUARX_TYPE_INFO(Quarx::DataModel::ICaptureCurve, "ICaptureCurve", "{AED469E0-03FF-49c1-B1C6-EE8EFB1A691B}");
QUARX_TYPE_INFO(Quarx::DataModel::ICaptureSurface, "ICaptureSurface", "{98B642F9-935C-4f63-94FD-66A23E6E11B2}");
QUARX_TYPE_INFO(Quarx::DataModel::ICaptureCustomProperty, "ICaptureCustomProperty",
                "{D6F430BF-27F2-4412-95D9-BFCACAB3FDDD}");
QUARX_TYPE_INFO(Quarx::DataModel::IConstCaptureParam, "IConstCaptureParam", "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}");
QUARX_TYPE_INFO(Quarx::DataModel::IConstCaptureString, "IConstCaptureString", "{30196F3F-B5D5-4571-930A-83D3F0E32D16}");
QUARX_TYPE_INFO(Quarx::DataModel::IConstCaptureCurve, "IConstCaptureCurve", "{AAFF14E1-90D5-4e7b-96A5-FB6FE8A42F04}");
QUARX_TYPE_INFO(Quarx::DataModel::IConstCaptureSurface, "IConstCaptureSurface",
                "{72BCFC64-1048-4321-BA13-3A56808BD2F3}");
QUARX_TYPE_INFO(Quarx::DataModel::IConstCaptureCustomProperty, "IConstCaptureCustomProperty",
                "{3DBC9638-F75F-40c4-866D-74377031ECC8}");
