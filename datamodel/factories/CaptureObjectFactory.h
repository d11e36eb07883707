#pragma once

#include "datamodel/CaptureObject.h"

#include <memory>
#include <type_traits>

// A factory is observed like a capture object, but whoever reads it gets a private copy of the value. So a text, a
// curve, a surface or a custom property can pass between threads without changing behind a reader's back.

namespace Quarx::Core {

/// An owned copy of a value of the type T: a text or a reference to an object.
template <class T>
using TValueCopy = std::unique_ptr<std::conditional_t<std::is_reference_v<T>, std::remove_cvref_t<T>, char[]>>;

/// A null text stays null.
inline TValueCopy<const char*> CopyValue(const char* text) {
    return TValueCopy<const char*>(DuplicateText(text));
}

template <class Object>
requires std::is_class_v<Object> TValueCopy<const Object&> CopyValue(const Object& object) {
    return CloneOf(object);
}

/// Brings `copy` to the value: in place where the copy's class takes the values of the object's (`CopyFrom`),
/// else as a new copy. A text, whose copy knows no size, is always copied anew.
inline void CopyValueInto(const char* text, TValueCopy<const char*>& copy) {
    copy = CopyValue(text);
}

template <class Object>
requires std::is_class_v<Object>
void CopyValueInto(const Object& object, TValueCopy<const Object&>& copy) {
    if constexpr (requires { copy->CopyFrom(object); }) {
        if (copy && copy->CopyFrom(object))
            return;
    }
    copy = CopyValue(object);
}

template <class T>
class TIConstValueFactory : public virtual IValueChangedEventProvider {
public:
    virtual TValueCopy<T> CreateValue() const = 0;

    /// Makes `copy`, which the caller owns and nobody else reads meanwhile, a copy of the current value, as
    /// `CreateValue` would, reusing its memory where it can. A null copy gets a new one.
    virtual void CopyValueInto(TValueCopy<T>& copy) const { copy = CreateValue(); }
};

template <class T>
class TIValueFactory : public virtual TIConstValueFactory<T> {
public:
    /// Keeps a copy.
    virtual void SetValue(T value) = 0;
};

} // namespace Quarx::Core

namespace Quarx::DataModel {

template <class T>
class TIConstCaptureValueFactory : public virtual Core::TIConstValueFactory<T>, public virtual Core::IConstCapture {};

template <class T>
class TICaptureValueFactory : public virtual Core::TIValueFactory<T>,
                              public virtual TIConstCaptureValueFactory<T>,
                              public virtual Core::ICapture {};

template <class T, class Info>
class TIConstCaptureObjectFactory : public virtual TIConstCaptureValueFactory<T> {
public:
    using ValueType = T;
    using InfoType = Info;

    virtual const Info& GetInfo() const = 0;
    virtual const IConstObjectInfo& GetObjectInfo() const { return GetInfo(); }
};

template <class T, class Info>
class TICaptureObjectFactory : public virtual TIConstCaptureObjectFactory<T, Info>,
                               public virtual TICaptureValueFactory<T> {};

/// The factory interfaces of a kind, named by any of its capture interfaces: `TIFactoryOf<ICaptureCurve>`.
template <class Object>
using TIConstFactoryOf = TIConstCaptureObjectFactory<typename Object::ValueType, typename Object::InfoType>;
template <class Object>
using TIFactoryOf = TICaptureObjectFactory<typename Object::ValueType, typename Object::InfoType>;

} // namespace Quarx::DataModel
