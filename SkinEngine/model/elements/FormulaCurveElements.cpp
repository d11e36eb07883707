// A curve computed from others by a formula of one variable: FORMULA_CURVE.

#include "SkinEngine/model/elements/FormulaElement.h"

namespace Quarx::AppEngine {

namespace {

using Attributes = CSkinModelFactory::Attributes;

struct SCurveKind {
    using Object = DataModel::Objects::CFormulaCurve;
    static constexpr const char* kWord = "curve";
    static constexpr auto kAdd = &ISkinModel::AddDisconnectableConstCurve;

    static auto* Compile(const char* formula, const Attributes& attributes) {
        return Math::CreateParametrizedFunctionFromFormula(formula, GetTextOr(attributes, "variable", "x"));
    }

    static bool Describe(CSkinModelFactory& factory, auto& info, const Attributes& attributes) {
        return factory.ReadAxes(info, attributes);
    }
};

constexpr SModelElement kElements[] = {
    {"FORMULA_CURVE", PreParseFormulaElement<SCurveKind>, ParseFormulaElement<SCurveKind>},
};

} // namespace

ModelElements GetFormulaCurveElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
