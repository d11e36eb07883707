#pragma once

#include "SkinEngine/model/SkinModelFactory.h"
#include "datamodel/derived/ParametrizedCaptureObject.h"

// The names in a formula are identifiers of model objects: its inputs.

namespace Quarx::AppEngine {

/// Calls `visit(kind, name)` for each, where `kind` is a `std::type_identity` of the interface that the name needs.
template <class Function, class Visit>
void ForEachFormulaInput(const Math::TIParametrizedFunction<Function>& formula, Visit visit) {
    const auto visitKind = [&visit](auto kind, const auto& names) {
        for (names->First(); !names->IsEnd(); names->Next())
            visit(kind, names->GetValue());
    };
    visitKind(std::type_identity<DataModel::IConstCaptureParam>(), formula.GetParameters());
    visitKind(std::type_identity<DataModel::IConstCaptureCurve>(), formula.GetFunctionParameters());
    visitKind(std::type_identity<DataModel::IConstCaptureSurface>(), formula.GetBinaryFunctionParameters());
}

/// Notes the inputs as referenced. A null formula is one that did not compile, and is reported as that of `owner`.
template <class Function>
bool CollectFormulaIdentifiers(CSkinModelFactory& factory, const char* owner,
                               const Math::TIParametrizedFunction<Function>* formula) {
    if (!formula)
        return factory.Report().Error(Core::CCharString(owner) + ": cannot create object (invalid formula)");
    ForEachFormulaInput(*formula, [&factory](auto, const char* name) { factory.GetReferencedNames().Expose(name); });
    return true;
}

/// The object must live until the factory's model is disconnected.
template <class FormulaObject>
void QueueFormulaInputs(CSkinModelFactory& factory, FormulaObject& object) {
    ForEachFormulaInput(object.GetFormula(), [&]<class Input>(std::type_identity<Input>, const Core::CCharString& id) {
        factory.QueueConnect<Input>(
            id, [&object, id](Input& input) { object.Connect(id, input); },
            [&object, id](Input&) { object.template DisconnectInput<Input>(id); });
    });
}

} // namespace Quarx::AppEngine
