#pragma once

namespace Quarx::Math {
class IFunction;
}

namespace Quarx::DataModel {

namespace Objects {

/// Curves that bend a position from 0 to 1 into another. The codes are stored in documents and travel as `int`.
enum EParamValueCurve : int {
    kCurveLog3,
    kCurveLog2,
    kCurveLog1,
    kCurveLog0, ///< Linear in effect.
    kCurveSquareRoot,
    kCurveLog,
    kCurveLinear,
    kCurveExp,
    kCurveSquare,
    kCurveExp0, ///< Linear in effect.
    kCurveExp1,
    kCurveExp2,
    kCurveExp3,
    kCurveCount
};

} // namespace Objects

struct ResponseCurve {
    const char* displayName;
    /// The name by how fast the value rises at the start of the travel.
    const char* speedName;
    /// Null for the curves that a skin cannot name.
    const char* skinName;
    /// From a control's position towards the parameter. Shared and never deleted, like the inverse.
    const Math::IFunction* curve;
    const Math::IFunction* inverse;
};

/// [any] An unknown code gives the linear curve. Allocates nothing.
const ResponseCurve& GetResponseCurve(int code);

/// The code for the text of a "response_curve" attribute; linear for null and for an unknown name.
int GetResponseCurveBySkinName(const char* name);

void GetPositionMappingFunctions(int code, const Math::IFunction** curve, const Math::IFunction** inverse);

} // namespace Quarx::DataModel
