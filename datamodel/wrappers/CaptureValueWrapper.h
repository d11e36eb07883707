#pragma once

#include "datamodel/CaptureListener.h"
#include "datamodel/Helpers.h"
#include "datamodel/objects/BaseCaptureObject.h"
#include "foundation/core/Numbers.h"

#include <functional>
#include <type_traits>

// Wrappers publish one property of an owner as a parameter or a string. The owner's class and the property's type
// are taken from the bound member functions, so one class serves every owner:
//
//     auto* zoom = new CParamWrapper(&config, &Config::GetZoom, &Config::SetZoom, nullptr, nullptr,
//                                    &config.GetZoomChangedEvent());
//     zoom->GetInfo().CopyFrom(description);

namespace Quarx::DataModel {

/// An owner's value as the published type P.
template <class P, class T>
P ToPublishedValue(T value) {
    if constexpr (std::is_enum_v<T>)
        return static_cast<uint32_t>(value);
    else
        return static_cast<P>(value);
}

/// A published value as the type S that an owner's setter takes. Whole numbers truncate and saturate; NaN is 0.
template <class S, class P>
S ToOwnerValue(P value) {
    if constexpr (std::is_same_v<S, bool>)
        return Differs(value, 0);
    else if constexpr (std::is_integral_v<S> || std::is_enum_v<S>)
        return static_cast<S>(Core::SaturateToInt(value));
    else
        return static_cast<S>(value);
}

/// The owner's events that a wrapper repeats as its own. Each may be null.
struct OwnerEvents {
    Core::IEventProvider* valueChanged = nullptr;
    Core::IEventProvider* capture = nullptr;
    Core::IEventProvider* release = nullptr;
};

/// `Object` is a capture interface of the kind. The wrapper keeps no copy of the value and takes no lock.
/// The owner is borrowed: `Disconnect` must run before it goes, and the wrapper then reads as its default.
template <class Object, class Event = Core::CEventProvider>
class TConstCaptureValueWrapper : public TBaseCaptureObject<typename Object::ConstInterface, Event>,
                                  public virtual TIConstWrapperOf<Object> {
public:
    using Value = typename Object::ValueType;

    explicit TConstCaptureValueWrapper(std::function<Value()> getter, const OwnerEvents& events = {})
        : m_getter(std::move(getter)) {
        m_ownerListener.Listen(events.valueChanged, events.capture, events.release);
    }

    template <class Owner, class Getter>
    TConstCaptureValueWrapper(Owner* owner, Getter getter, Core::IEventProvider* valueChanged = nullptr,
                              Core::IEventProvider* capture = nullptr, Core::IEventProvider* release = nullptr)
        : TConstCaptureValueWrapper([=] { return ToPublishedValue<Value>(std::invoke(getter, *owner)); },
                                    {valueChanged, capture, release}) {}

    Value GetValue() const override { return m_connected && m_getter ? m_getter() : DefaultValueOf(this->GetInfo()); }

    /// Ends an open gesture silently.
    void Disconnect() override {
        m_ownerListener.Stop();
        m_connected = false;
        this->StoreCaptured(false);
    }

protected:
    bool IsConnected() const { return m_connected; }
    const CCaptureListener& GetOwnerListener() const { return m_ownerListener; }

private:
    void OnOwnerGesture(bool captured) {
        this->StoreCaptured(captured);
        this->NotifyGesture(captured);
    }

    std::function<Value()> m_getter;
    std::atomic<bool> m_connected = true;
    CCaptureListener m_ownerListener{[this] { this->NotifyValueChanged(); },
                                     [this](bool captured) { OnOwnerGesture(captured); }};
};

/// Writes reach the owner unclamped. Where the owner has no event of its own, the wrapper fires for it.
template <class Object, class Event = Core::CEventProvider>
class TCaptureValueWrapper : public TConstCaptureValueWrapper<Object, Event>, public virtual TIWrapperOf<Object> {
public:
    using Value = typename Object::ValueType;

    /// The two functions that tell the owner of a gesture may be empty.
    TCaptureValueWrapper(std::function<Value()> getter, std::function<void(Value)> setter,
                         const OwnerEvents& events = {}, std::function<void()> beginChange = {},
                         std::function<void()> endChange = {})
        : TConstCaptureValueWrapper<Object, Event>(std::move(getter), events), m_setter(std::move(setter)),
          m_beginChange(std::move(beginChange)), m_endChange(std::move(endChange)) {}

    template <class Owner, class Getter, class Class, class Result, class S, class Begin = std::nullptr_t,
              class End = std::nullptr_t>
    TCaptureValueWrapper(Owner* owner, Getter getter, Result (Class::*setter)(S), Begin beginChange = nullptr,
                         End endChange = nullptr, Core::IEventProvider* valueChanged = nullptr,
                         Core::IEventProvider* capture = nullptr, Core::IEventProvider* release = nullptr)
        : TCaptureValueWrapper([=] { return ToPublishedValue<Value>(std::invoke(getter, *owner)); },
                               [=](Value value) { std::invoke(setter, *owner, ToOwnerValue<std::decay_t<S>>(value)); },
                               {valueChanged, capture, release}, Bind(owner, beginChange), Bind(owner, endChange)) {}

    void SetValue(Value value) override {
        if (this->IsConnected() && m_setter)
            m_setter(value);
        if (!this->GetOwnerListener().FollowsValue())
            this->NotifyValueChanged();
    }

    void Capture() override { SetGesture(true, m_beginChange); }
    void Release() override { SetGesture(false, m_endChange); }

protected:
    /// Empty for a null member function.
    template <class Owner, class Operation>
    static std::function<void()> Bind([[maybe_unused]] Owner* owner, [[maybe_unused]] Operation operation) {
        if constexpr (!std::is_null_pointer_v<Operation>) {
            if (operation)
                return [=] { std::invoke(operation, *owner); };
        }
        return {};
    }

private:
    void SetGesture(bool captured, const std::function<void()>& tellOwner) {
        if (tellOwner && this->IsConnected())
            tellOwner();
        const bool ownerAnswers = tellOwner && this->GetOwnerListener().FollowsGesture(captured);
        if (!ownerAnswers)
            this->SetCaptured(captured);
    }

    std::function<void(Value)> m_setter;
    std::function<void()> m_beginChange;
    std::function<void()> m_endChange;
};

using CConstParamWrapper = TConstCaptureValueWrapper<ICaptureParam>;
using CParamWrapper = TCaptureValueWrapper<ICaptureParam>;
using CConstStringWrapper = TConstCaptureValueWrapper<ICaptureString>;
using CStringWrapper = TCaptureValueWrapper<ICaptureString>;

extern template class TConstCaptureValueWrapper<ICaptureParam>;
extern template class TCaptureValueWrapper<ICaptureParam>;
extern template class TConstCaptureValueWrapper<ICaptureString>;
extern template class TCaptureValueWrapper<ICaptureString>;

} // namespace Quarx::DataModel
