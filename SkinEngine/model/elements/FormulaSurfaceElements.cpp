// A surface computed from others by a formula of two variables: FORMULA_SURFACE.

#include "SkinEngine/model/elements/FormulaElement.h"

namespace Quarx::AppEngine {

namespace {

using Attributes = CSkinModelFactory::Attributes;

struct SSurfaceKind {
    using Object = DataModel::Objects::CFormulaSurface;
    static constexpr const char* kWord = "surface";
    static constexpr auto kAdd = &ISkinModel::AddDisconnectableConstSurface;

    static auto* Compile(const char* formula, const Attributes& attributes) {
        return Math::CreateParametrizedBinaryFunctionFromFormula(formula, GetTextOr(attributes, "x_variable", "x"),
                                                                 GetTextOr(attributes, "y_variable", "y"));
    }

    static bool Describe(CSkinModelFactory& factory, auto& info, const Attributes& attributes) {
        return factory.ReadAxes(info, attributes);
    }
};

constexpr SModelElement kElements[] = {
    {"FORMULA_SURFACE", PreParseFormulaElement<SSurfaceKind>, ParseFormulaElement<SSurfaceKind>},
};

} // namespace

ModelElements GetFormulaSurfaceElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
