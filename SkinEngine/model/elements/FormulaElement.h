#pragma once

#include "SkinEngine/model/elements/FormulaInputs.h"
#include "SkinEngine/model/elements/ModelElement.h"

#include <memory>

// The two passes of an element whose value a formula computes from other model objects. Each kind of formula is in a
// file of its own, since the connections of its inputs make much code.
//
// A `Kind` has `kName` (the element's name), `Object` (a parametrized capture object), `kWord` (what it is called in
// messages), `kAdd` (the model's member that adds it), `Compile(formula, attributes)` and
// `Describe(factory, info, attributes)`.

namespace Quarx::AppEngine {

/// Null when "formula" is missing or invalid.
template <class Kind>
auto CompileFormulaOf(const CSkinModelFactory::Attributes& attributes) {
    return std::unique_ptr<typename Kind::Object::Formula>(Kind::Compile(attributes.GetValue("formula"), attributes));
}

template <class Kind>
bool PreParseFormulaElement(CSkinModelFactory& factory, const CSkinModelFactory::Attributes& attributes) {
    const char* id = GetElementId(attributes);
    if (!id)
        return true;
    factory.CollectKeptId(attributes);
    return CollectFormulaIdentifiers(factory, id, CompileFormulaOf<Kind>(attributes).get());
}

template <class Kind>
bool ParseFormulaElement(CSkinModelFactory& factory, const CSkinModelFactory::Attributes& attributes) {
    const char* id = GetElementId(attributes);
    if (!id)
        return ReportMissingId(factory, Kind::kWord);
    auto formula = CompileFormulaOf<Kind>(attributes);
    if (!formula)
        return factory.Report().Error(Core::CCharString("Cannot create ") + Kind::kWord + ", invalid formula.");
    if (!factory.IsReferenced(id))
        return true;

    auto* object = new typename Kind::Object(std::move(formula));
    const bool described = Kind::Describe(factory, object->GetInfo(), attributes);
    if (!(factory.GetModel().*Kind::kAdd)(id, object, &factory.GetReferencedNames(), true))
        return false;
    factory.ReadPersistentExposed(id, attributes);
    QueueFormulaInputs(factory, *object);
    return described;
}

/// What a kind whose object has axes, a curve or a surface, reads of its description.
struct SFormulaWithAxes {
    static bool Describe(CSkinModelFactory& factory, auto& info, const CSkinModelFactory::Attributes& attributes) {
        return factory.ReadAxes(info, attributes);
    }
};

/// The family of one kind: its one element.
template <class Kind>
ModelElements GetFormulaElements() {
    static constexpr SModelElement elements[] = {
        {Kind::kName, PreParseFormulaElement<Kind>, ParseFormulaElement<Kind>},
    };
    return elements;
}

} // namespace Quarx::AppEngine
