/*
 * Keeps one table of response curves, each paired with its inverse, and finds entries by code or
 * by skin name. Every lookup goes through the same bounds-checked access, so a bad code or name
 * ends at the linear curve instead of failing. The function objects are shared instances, which
 * lets callers hold plain pointers to them.
 */
#include "datamodel/info/ResponseCurve.h"

#include "math/FunctionsLibrary.h"
#include "math/LibraryFunctions.h"

#include <cstring>

namespace Quarx::DataModel {

namespace {

using namespace Math::FunctionsLibrary;

template <double (*Curve)(double), double (*Inverse)(double)>
ResponseCurve MakeCurve(const char* displayName, const char* speedName, const char* skinName) {
    return {displayName, speedName, skinName, &Math::TFunction<Curve>::GetInstance(),
            &Math::TFunction<Inverse>::GetInstance()};
}

} // namespace

const ResponseCurve& GetResponseCurve(int code) {
    // The entries are indexed by the enum's codes, so their order must follow it exactly. In each
    // pair the second function undoes the first; swapping them would bend the travel the other
    // way.
    static const ResponseCurve curves[Objects::kCurveCount] = {
        MakeCurve<NormLog3, NormExp3>("Log3", "Fast 5", "log3"),
        MakeCurve<NormLog2, NormExp2>("Log2", "Fast 4", "log2"),
        MakeCurve<NormLog1, NormExp1>("Log1", "Fast 3", "log1"),
        MakeCurve<Identity, Identity>("Log0", "Fast 2", nullptr),
        MakeCurve<SquareRoot, Square>("Square Root", "Fast 1", "square_root"),
        MakeCurve<NormLog, NormExp>("Log", "Fast", "log"),
        MakeCurve<Identity, Identity>("Linear", "Linear", nullptr),
        MakeCurve<NormExp, NormLog>("Exp", "Slow", "exp"),
        MakeCurve<Square, SquareRoot>("Square", "Slow 1", "square"),
        MakeCurve<Identity, Identity>("Exp0", "Slow 2", nullptr),
        MakeCurve<NormExp1, NormLog1>("Exp1", "Slow 3", "exp1"),
        MakeCurve<NormExp2, NormLog2>("Exp2", "Slow 4", "exp2"),
        MakeCurve<NormExp3, NormLog3>("Exp3", "Slow 5", "exp3"),
    };
    // With 13 curves, codes -1 and 13 both give the linear one.
    return curves[code >= 0 && code < Objects::kCurveCount ? code : Objects::kCurveLinear];
}

// Building the table can allocate, so it happens at load time: its first user may be the audio thread.
[[maybe_unused]] static const ResponseCurve& kBuiltAtLoadTime = GetResponseCurve(Objects::kCurveLinear);

int GetResponseCurveBySkinName(const char* name) {
    // The null test sits in the loop condition, so a null name skips the search altogether.
    for (int code = 0; name && code < Objects::kCurveCount; ++code) {
        const char* skinName = GetResponseCurve(code).skinName;
        // Entries without a skin name must be passed over before the comparison, which cannot take
        // null.
        if (skinName && std::strcmp(skinName, name) == 0)
            return code;
    }
    return Objects::kCurveLinear;
}

// Both output pointers are written unconditionally and must not be null.
void GetPositionMappingFunctions(int code, const Math::IFunction** curve, const Math::IFunction** inverse) {
    const ResponseCurve& response = GetResponseCurve(code);
    *curve = response.curve;
    *inverse = response.inverse;
}

} // namespace Quarx::DataModel
