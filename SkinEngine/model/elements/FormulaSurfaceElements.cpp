// A surface computed from others by a formula of two variables: FORMULA_SURFACE.

#include "SkinEngine/model/elements/FormulaElement.h"

namespace Quarx::AppEngine {
namespace {

struct SSurfaceKind : SFormulaWithAxes {
    static constexpr const char* kName = "FORMULA_SURFACE";
    static constexpr const char* kWord = "surface";
    static constexpr auto kAdd = &ISkinModel::AddDisconnectableConstSurface;
    using Object = DataModel::Objects::CFormulaSurface;

    // Both passes compile through here, so they agree on which names are variables and which are
    // inputs. With x_variable "u" and no y_variable, the formula is compiled in u and y. An
    // attribute that is present but empty does not fall back.
    static auto* Compile(const char* formula, const CSkinModelFactory::Attributes& attributes) {
        return Math::CreateParametrizedBinaryFunctionFromFormula(formula, GetTextOr(attributes, "x_variable", "x"),
                                                                 GetTextOr(attributes, "y_variable", "y"));
    }
};

} // namespace

ModelElements GetFormulaSurfaceElements() {
    return GetFormulaElements<SSurfaceKind>();
}

} // namespace Quarx::AppEngine
