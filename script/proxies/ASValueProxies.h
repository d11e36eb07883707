/*
 * Gives scripts methods to read, combine and change the values of capture objects and to run
 * actions. Reading goes through `Access()`, whose result is tested for null before use, so a
 * script can go on working with a proxy whose object is gone. Writable proxies are stacked on the
 * read-only ones by `TASWritableProxy`, and their assignments all end in its `Set`, the one place
 * that writes to an object.
 */
#pragma once

#include "datamodel/CaptureObject.h"
#include "datamodel/actions/Action.h"
#include "script/proxies/ASProxyBase.h"

#include <functional>
#include <string>

// The proxies of parameters, texts, curves, surfaces and actions. Dead ones read as 0 or as the empty text.

namespace Quarx::AppEngineAngelScript {

/// Adds writing to the read-only proxy of a capture object. Values are set without a gesture.
template <class ReadOnlyProxy>
class TASWritableProxy : public ReadOnlyProxy {
public:
    using Interface = typename ReadOnlyProxy::Interface::WritableInterface;

    TASWritableProxy(CASProxyBlock& block, Interface* object) : ReadOnlyProxy(block, object), m_writable(object) {}

    // Both pointers to the object must go: with `m_writable` left standing, `Set` would write to
    // an object that no longer exists.
    void Invalidate() override {
        ReadOnlyProxy::Invalidate();
        m_writable = nullptr;
    }

    // Without an object nothing is written, but the proxy is still returned, so a chained script
    // expression goes on.
    TASWritableProxy& Set(typename Interface::ValueType value) {
        if (this->Require(m_writable))
            m_writable->SetValue(value);
        return *this;
    }

private:
    Interface* m_writable;
};

class CASConstCaptureParamProxy : public TASProxy<DataModel::IConstCaptureParam> {
public:
    using TASProxy::TASProxy;

    double Get() const { return Access() ? Access()->GetValue() : 0; }

    // The proxy's value is the left operand: at 5, `std::minus` with 2 gives 3. A dead proxy takes
    // part as 0.
    template <class Operation>
    double Combine(double operand) const {
        return Operation()(Get(), operand);
    }
};

class CASCaptureParamProxy : public TASWritableProxy<CASConstCaptureParamProxy> {
public:
    using TASWritableProxy::TASWritableProxy;

    CASProxyBase& SetBool(bool value) { return Set(value ? 1 : 0); }
    CASProxyBase& Increment() { return Set(Get() + 1); }
    CASProxyBase& Decrement() { return Set(Get() - 1); }

    // Reads, computes and writes back in one call: at 6, `std::divides` with 4 writes 1.5.
    template <class Operation>
    CASProxyBase& SetCombined(double operand) {
        return Set(Combine<Operation>(operand));
    }
};

class CASConstCaptureStringProxy : public TASProxy<DataModel::IConstCaptureString> {
public:
    using TASProxy::TASProxy;

    // The result is a copy, so it stays valid when the object's text changes or the object goes.
    std::string Get() const { return Access() ? DataModel::TextOrEmpty(Access()->GetValue()) : ""; }
    std::string JoinText(const std::string& tail) const { return Get() + tail; }
    std::string JoinObject(const CASConstCaptureStringProxy& tail) const { return Get() + tail.Get(); }
};

class CASCaptureStringProxy : public TASWritableProxy<CASConstCaptureStringProxy> {
public:
    using TASWritableProxy::TASWritableProxy;

    CASProxyBase& SetText(const std::string& text) { return Set(text.c_str()); }
    CASProxyBase& SetObject(const CASConstCaptureStringProxy& source) { return SetText(source.Get()); }
    CASProxyBase& AppendText(const std::string& tail) { return SetText(JoinText(tail)); }
    // The joined text is complete before anything is written, so a proxy can be appended to
    // itself: "ab" becomes "abab".
    CASProxyBase& AppendObject(const CASConstCaptureStringProxy& tail) { return SetText(JoinObject(tail)); }
};

// The coordinates set the arity of `Evaluate`: one double for a curve, two for a surface.
template <class ConstInterface, class... Coordinates>
class TASConstFunctionProxy : public TASProxy<ConstInterface> {
public:
    using TASProxy<ConstInterface>::TASProxy;

    double Evaluate(Coordinates... coordinates) const {
        const auto* object = this->Access();
        return object ? object->GetValue().Evaluate(coordinates...) : 0;
    }
};

template <class ReadOnlyProxy>
class TASFunctionProxy : public TASWritableProxy<ReadOnlyProxy> {
public:
    using TASWritableProxy<ReadOnlyProxy>::TASWritableProxy;

    // Needs both objects alive. A dead source leaves the target's function as it is, unlike a dead
    // text, which `CASCaptureStringProxy::SetObject` assigns as an empty one.
    CASProxyBase& SetObject(const ReadOnlyProxy& source) {
        if (this->Access() && source.Access())
            this->Set(source.Access()->GetValue());
        return *this;
    }
};

using CASConstCaptureCurveProxy = TASConstFunctionProxy<DataModel::IConstCaptureCurve, double>;
using CASCaptureCurveProxy = TASFunctionProxy<CASConstCaptureCurveProxy>;
using CASConstCaptureSurfaceProxy = TASConstFunctionProxy<DataModel::IConstCaptureSurface, double, double>;
using CASCaptureSurfaceProxy = TASFunctionProxy<CASConstCaptureSurfaceProxy>;

class CASConstActionProxy : public TASProxy<DataModel::Objects::IConstAction> {
public:
    using TASProxy::TASProxy;

    void Execute() {
        if (auto* action = Access())
            action->Execute();
    }
};

} // namespace Quarx::AppEngineAngelScript
