// A number computed from others by a formula: FORMULA_PARAM.

#include "SkinEngine/model/elements/FormulaElement.h"

namespace Quarx::AppEngine {

namespace {

using Attributes = CSkinModelFactory::Attributes;

struct SParamKind {
    using Object = DataModel::Objects::CFormulaParam;
    static constexpr const char* kWord = "param";
    static constexpr auto kAdd = &ISkinModel::AddDisconnectableConstParam;

    static auto* Compile(const char* formula, const Attributes&) {
        return Math::CreateParametrizedConstantFromFormula(formula);
    }

    static bool Describe(CSkinModelFactory& factory, auto& info, const Attributes& attributes) {
        return factory.ReadParamAttributes(info, attributes);
    }
};

constexpr SModelElement kElements[] = {
    {"FORMULA_PARAM", PreParseFormulaElement<SParamKind>, ParseFormulaElement<SParamKind>},
};

} // namespace

ModelElements GetFormulaParamElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
