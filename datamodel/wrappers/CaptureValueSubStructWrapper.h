/*
 * Presents one int component of an owner's structure as a double parameter. A read fetches the
 * structure through the owner's getter and takes the component from it. A write fetches the
 * structure too, changes the component in a local copy and hands the whole copy to the owner's
 * setter. Both paths are packed into functions for the base wrappers, which deal with connection
 * state, owner events and gestures.
 */
#pragma once

#include "datamodel/wrappers/CaptureValueWrapper.h"

// These publish one whole-number component of a property that is a small structure, such as the width of a size.
// They ask the owner for the structure on every read and every write.

namespace Quarx::DataModel {

/// Empty without a component getter.
template <class Struct, class Owner, class StructGetter>
std::function<double()> BindComponentGetter(Owner* owner, StructGetter getStruct, int (Struct::*getComponent)() const) {
    // Invoking a null member pointer is undefined, whereas the base wrapper answers an empty
    // getter with the default value.
    if (!getComponent)
        return {};
    return [=] { return std::invoke(getComponent, std::invoke(getStruct, *owner)); };
}

template <class Struct>
class TConstCaptureValueSubStructWrapper : public CConstParamWrapper {
public:
    template <class Owner, class StructGetter>
    TConstCaptureValueSubStructWrapper(Owner* owner, StructGetter getStruct, int (Struct::*getComponent)() const,
                                       Core::IEventProvider* valueChanged = nullptr,
                                       Core::IEventProvider* capture = nullptr, Core::IEventProvider* release = nullptr)
        : CConstParamWrapper(BindComponentGetter(owner, getStruct, getComponent), {valueChanged, capture, release}) {}
};

template <class Struct>
class TCaptureValueSubStructWrapper : public CParamWrapper {
public:
    /// Without both setters a write does not reach the owner.
    template <class Owner, class StructGetter, class StructSetter, class Result, class Begin = std::nullptr_t,
              class End = std::nullptr_t>
    TCaptureValueSubStructWrapper(Owner* owner, StructGetter getStruct, StructSetter setStruct,
                                  int (Struct::*getComponent)() const, Result (Struct::*setComponent)(int),
                                  Begin beginChange = nullptr, End endChange = nullptr,
                                  Core::IEventProvider* valueChanged = nullptr, Core::IEventProvider* capture = nullptr,
                                  Core::IEventProvider* release = nullptr)
        : CParamWrapper(BindComponentGetter(owner, getStruct, getComponent),
                        BindSetter(owner, getStruct, setStruct, setComponent), {valueChanged, capture, release},
                        Bind(owner, beginChange), Bind(owner, endChange)) {}

private:
    template <class Owner, class StructGetter, class StructSetter, class Result>
    static std::function<void(double)> BindSetter(Owner* owner, StructGetter getStruct, StructSetter setStruct,
                                                  Result (Struct::*setComponent)(int)) {
        // A literal nullptr as structure setter has a type that std::invoke cannot call, so that
        // case must drop out at compile time. Null member pointers are caught by the test below.
        if constexpr (!std::is_null_pointer_v<StructSetter>) {
            if (setStruct && setComponent) {
                return [=](double value) {
                    // Fetching the structure at each write keeps the other components at their
                    // present values. Writing 800.9 as the width of a 640 x 480 size truncates to
                    // 800 and hands back 800 x 480.
                    Struct whole = std::invoke(getStruct, *owner);
                    std::invoke(setComponent, whole, ToOwnerValue<int>(value));
                    std::invoke(setStruct, *owner, whole);
                };
            }
        }
        // With an empty setter, SetValue skips the owner but still notifies if no value event of
        // the owner is followed.
        return {};
    }
};

} // namespace Quarx::DataModel
