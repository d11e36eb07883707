// A number computed from others by a formula: FORMULA_PARAM.

#include "SkinEngine/model/elements/FormulaElement.h"

namespace Quarx::AppEngine {
namespace {

// Plugs into the shared formula templates: the pre-parse pass compiles the formula to note the
// names in it, and the parse pass compiles it again for the object.
struct SParamKind {
    static constexpr const char* kName = "FORMULA_PARAM";
    static constexpr const char* kWord = "param";
    static constexpr auto kAdd = &ISkinModel::AddDisconnectableConstParam;
    using Object = DataModel::Objects::CFormulaParam;

    // The attributes go unused, as a constant has no variable to name. A null result means an
    // invalid formula to the caller, which otherwise takes ownership.
    static auto* Compile(const char* formula, const CSkinModelFactory::Attributes&) {
        return Math::CreateParametrizedConstantFromFormula(formula);
    }

    // A number has no axes, so this kind does not inherit SFormulaWithAxes. A false result still
    // leaves the object added and its inputs queued.
    static bool Describe(CSkinModelFactory& factory, auto& info, const CSkinModelFactory::Attributes& attributes) {
        return factory.ReadParamAttributes(info, attributes);
    }
};

} // namespace

ModelElements GetFormulaParamElements() {
    return GetFormulaElements<SParamKind>();
}

} // namespace Quarx::AppEngine
