// A curve computed from others by a formula of one variable: FORMULA_CURVE.

#include "SkinEngine/model/elements/FormulaElement.h"

namespace Quarx::AppEngine {
namespace {

struct SCurveKind : SFormulaWithAxes {
    static constexpr const char* kName = "FORMULA_CURVE";
    static constexpr const char* kWord = "curve";
    static constexpr auto kAdd = &ISkinModel::AddDisconnectableConstCurve;
    using Object = DataModel::Objects::CFormulaCurve;

    static auto* Compile(const char* formula, const CSkinModelFactory::Attributes& attributes) {
        return Math::CreateParametrizedFunctionFromFormula(formula, GetTextOr(attributes, "variable", "x"));
    }
};

} // namespace

ModelElements GetFormulaCurveElements() {
    return GetFormulaElements<SCurveKind>();
}

} // namespace Quarx::AppEngine
