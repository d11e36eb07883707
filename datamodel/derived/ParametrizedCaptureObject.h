#pragma once

#include "datamodel/CaptureListener.h"
#include "datamodel/objects/CaptureCurve.h"
#include "datamodel/objects/CaptureSurface.h"
#include "datamodel/objects/ConstantToCaptureParamAdapter.h"
#include "math/formula/ParametrizedFunction.h"

#include <map>
#include <typeindex>

namespace Quarx::DataModel::Objects {

/// [owner] A read-only parameter, curve or surface whose value is a formula over other capture objects, its inputs. It
/// repeats every notification of an input, and announces a gesture from the first input's capture to the last one's
/// release, though it never reads as captured.
template <class Function, class Base>
class TParametrizedCaptureObject final : public Base, public virtual TIConstWrapperOf<Base> {
public:
    using Formula = Math::TIParametrizedFunction<Function>;

    explicit TParametrizedCaptureObject(std::unique_ptr<Formula> formula)
        : Base(formula->GetFunction(), false), m_formula(std::move(formula)) {}

    const Formula& GetFormula() const { return *m_formula; }

    /// Binds a name of the formula to a borrowed read-only parameter, curve or surface, in place of an earlier one.
    template <class Input>
    void Connect(const char* name, const Input& input) {
        const Key key = MakeKey<Input>(name);
        Unbind(key);
        const auto update = [this, name = key.second, &input] {
            if (SetInput(name.c_str(), input.GetValue()))
                this->NotifyValueChanged();
        };
        const auto onGesture = [this, key](bool captured) { OnGesture(m_handlers.at(key), captured); };
        m_handlers.emplace(key, SHandler{{update, onGesture}}).first->second.listener.Listen(&input);
        update();
    }

    /// Lets go of one input. Here as in `Disconnect`, the formula keeps the values that it last received.
    template <class Input>
    void DisconnectInput(const char* name) {
        Unbind(MakeKey<Input>(name));
    }

    void Disconnect() override {
        m_captureCount = 0;
        m_handlers.clear();
    }

private:
    /// One name can stand for an input of each kind.
    using Key = std::pair<std::type_index, std::string>;

    struct SHandler {
        CCaptureListener listener;
        bool captured = false; ///< Stays false for a gesture that began before the input was bound.
    };

    template <class Input>
    static Key MakeKey(const char* name) {
        return {typeid(typename Input::ConstInterface), name};
    }

    bool SetInput(const char* name, double value) { return m_formula->SetParameter(name, value); }

    bool SetInput(const char* name, const Math::IFunction& value) {
        return m_formula->SetFunctionParameter(name, value);
    }

    bool SetInput(const char* name, const Math::IBinaryFunction& value) {
        return m_formula->SetBinaryFunctionParameter(name, value);
    }

    void Unbind(const Key& key) {
        if (auto removed = m_handlers.extract(key))
            OnGesture(removed.mapped(), false);
    }

    void OnGesture(SHandler& handler, bool captured) {
        if (std::exchange(handler.captured, captured) == captured)
            return;
        if (captured ? m_captureCount++ == 0 : --m_captureCount == 0)
            this->NotifyGesture(captured);
    }

    std::unique_ptr<Formula> m_formula;
    int m_captureCount = 0;
    std::map<Key, SHandler> m_handlers;
};

using CFormulaParam = TParametrizedCaptureObject<Math::IConstant, CConstantToCaptureParamAdapter>;
using CFormulaCurve = TParametrizedCaptureObject<Math::IFunction, CConstCaptureCurve>;
using CFormulaSurface = TParametrizedCaptureObject<Math::IBinaryFunction, CConstCaptureSurface>;

} // namespace Quarx::DataModel::Objects
