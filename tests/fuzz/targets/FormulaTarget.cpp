/*
 * Compiles the input as a formula of one variable and again of two, and evaluates whatever
 * compiles. Results are ignored.
 */
#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/Targets.h"

#include "math/formula/Formula.h"

#include <memory>

namespace Quarx::Fuzzing {

void FuzzFormula(std::span<const uint8_t> input) {
    const char* const text = AsText(input).data();
    if (const std::unique_ptr<Math::IFunction> curve{Math::CreateFunctionFromFormula(text, "x")}) {
        // Evaluating the copy exercises Clone as well as the formula.
        const std::unique_ptr<Math::IFunction> copy{curve->Clone()};
        // Squaring 1e300 already overflows to infinity.
        for (const double x : {-1.0, 0.0, 0.5, 1e300})
            copy->Evaluate(x);
    }
    if (const std::unique_ptr<Math::IBinaryFunction> surface{Math::CreateBinaryFunctionFromFormula(text, "x", "y")})
        surface->Evaluate(0.25, -3);
}

} // namespace Quarx::Fuzzing
