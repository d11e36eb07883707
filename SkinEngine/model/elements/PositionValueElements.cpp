// Values read from a curve or a surface at positions that other values give: CURVE_VALUE_PARAM and
// SURFACE_VALUE_PARAM.

#include "SkinEngine/model/elements/ModelElement.h"
#include "datamodel/derived/FunctionValueParam.h"

#include <algorithm>
#include <array>

namespace Quarx::AppEngine {

using namespace DataModel::Objects;
using Core::CCharString;
using DataModel::IConstCaptureParam;

namespace {

using Attributes = CSkinModelFactory::Attributes;

// Serves twice: as the template argument of CreateIfReferenced, which needs an array with a name,
// and as the word for the object in error messages.
constexpr char kCurve[] = "curve";
constexpr char kSurface[] = "surface";

/// The positions that a value at a position reads, as far as the skin bound them.
class CPositionInputs {
public:
    // kSlotCount must stay last, as it sizes the array of inputs. A value on a curve uses only kX,
    // and its kY slot stays null.
    enum ESlot { kX, kY, kSlotCount };

    virtual ~CPositionInputs() = default;

    /// Whether reading `reader` reads `object`, directly or through the positions of other values.
    static bool Reads(const IConstCaptureParam& reader, const IConstCaptureParam& object) {
        if (&reader == &object)
            return true;
        // The interface does not tell whether a param is a value at a position, so the cast asks
        // the object itself. One that is not ends the search along this path.
        const auto* inputs = dynamic_cast<const CPositionInputs*>(&reader);
        // Null slots are positions not bound yet, and are skipped. The recursion ends because
        // QueuePosition checks an input before noting it, so the noted inputs never form a loop.
        return inputs && std::ranges::any_of(inputs->m_inputs, [&object](const IConstCaptureParam* input) {
                   return input && Reads(*input, object);
               });
    }

    void SetInput(ESlot slot, const IConstCaptureParam* input) { m_inputs[slot] = input; }

private:
    // The braces set the slots to null, which Reads depends on, since it may visit a value before
    // its positions are bound.
    std::array<const IConstCaptureParam*, kSlotCount> m_inputs{};
};

/// A value at a position is computed from its positions whenever it is read or they change, so a position that is
/// computed from the value itself would recurse until the stack overflows. Such an input is refused.
template <class Base>
class TValueAtPosition final : public Base, public CPositionInputs {
public:
    using Base::Base;

    // Clears the noted inputs along with the real ones, so that a later Reads does not follow
    // pointers to params that this value no longer uses.
    void Disconnect() override {
        Base::Disconnect();
        SetInput(kX, nullptr);
        SetInput(kY, nullptr);
    }
};

using CCurveValue = TValueAtPosition<CCaptureCurveValueParam>;
using CSurfaceValue = TValueAtPosition<CCaptureSurfaceValueParam>;

bool AddValueParam(CSkinModelFactory& factory, const Attributes& attributes, const char* id,
                   CFunctionValueParam* param) {
    if (!factory.GetModel().AddDisconnectableConstParam(id, param, &factory.GetReferencedNames(), true))
        return false;
    factory.ReadPersistentExposed(id, attributes);
    return true;
}

bool ReportMissingInput(CSkinModelFactory& factory, const char* what) {
    return factory.Report().Error(CCharString("Cannot create ") + what + ", an id field is missing.");
}

/// False, with an error, when the identifier is missing.
template <class Param, class Setter, class Placeholder>
bool QueueInput(CSkinModelFactory& factory, const char* what, const char* inputId, Param& param, Setter set,
                Placeholder& placeholder) {
    if (!inputId)
        return ReportMissingInput(factory, what);
    factory.QueueConnect(inputId, param, set, &placeholder);
    return true;
}

// Binds one position in two steps that belong together: the setter makes the value read the input,
// and the slot lets Reads follow it. An input that was set but not noted would hide a loop from
// later checks.
template <class Param, class Setter>
bool QueuePosition(CSkinModelFactory& factory, const char* what, const char* inputId, TValueAtPosition<Param>& param,
                   Setter set, CPositionInputs::ESlot slot) {
    if (!inputId)
        return ReportMissingInput(factory, what);
    // The identifier is copied into a string, because the attribute text need not live until the
    // connection is made.
    const auto enter = [&param, set, slot, id = CCharString(inputId),
                        report = factory.Report()](IConstCaptureParam& input) {
        // Suppose A takes its x from B, and B's x is now to be A. Reads(A, B) follows the slot of
        // A to B and answers true, so the binding is refused and B keeps the input it had. A value
        // named as its own position is caught by the first comparison in Reads.
        if (CPositionInputs::Reads(input, param))
            return report.Error(id + ": a position cannot be computed from the value that it is the position of.");
        param.SetInput(slot, &input);
        (param.*set)(&input);
        return true;
    };
    // Fetched now and captured by reference, so that leaving can put the value back on the
    // placeholder and no pointer to the departed input remains in the param or in the slot.
    IConstCaptureParam& placeholder = factory.GetModel().GetNullParam();
    const auto leave = [&param, set, slot, &placeholder](IConstCaptureParam&) {
        param.SetInput(slot, nullptr);
        (param.*set)(&placeholder);
    };
    factory.QueueConnect<IConstCaptureParam>(inputId, enter, leave);
    return true;
}

bool CreateCurveValue(CSkinModelFactory& factory, const Attributes& attributes, const char* id) {
    auto& noCurve = factory.GetModel().GetNullCurve();
    // Starts on the model's null curve and null param, so the value has inputs to read before its
    // connections are made, or if they never are.
    auto* param = new CCurveValue(&noCurve, &factory.GetModel().GetNullParam());
    return AddValueParam(factory, attributes, id, param) &&
           QueueInput(factory, kCurve, attributes.GetValue("curve_id"), *param, &CCurveValue::SetCurve, noCurve) &&
           QueuePosition(factory, kCurve, attributes.GetValue("x_param_id"), *param, &CCaptureCurveValueParam::SetX,
                         CPositionInputs::kX);
}

bool CreateSurfaceValue(CSkinModelFactory& factory, const Attributes& attributes, const char* id) {
    auto& noSurface = factory.GetModel().GetNullSurface();
    auto& noParam = factory.GetModel().GetNullParam();
    auto* param = new CSurfaceValue(&noSurface, &noParam, &noParam);
    // The order matters: nothing is queued for a param that the model did not accept. The chain
    // stops at the first failure, so with y_param_id missing the surface and x are already queued
    // when the error is reported, and y stays on the null param.
    return AddValueParam(factory, attributes, id, param) &&
           QueueInput(factory, kSurface, attributes.GetValue("surface_id"), *param, &CSurfaceValue::SetSurface,
                      noSurface) &&
           QueuePosition(factory, kSurface, attributes.GetValue("x_param_id"), *param, &CCaptureSurfaceValueParam::SetX,
                         CPositionInputs::kX) &&
           QueuePosition(factory, kSurface, attributes.GetValue("y_param_id"), *param, &CCaptureSurfaceValueParam::SetY,
                         CPositionInputs::kY);
}

// These names must match the attribute names that the two Create functions read. If they differed,
// pre-parse would not note the input as referenced, and an object that is created only on
// reference could be left out.
constexpr char kCurveId[] = "curve_id";
constexpr char kSurfaceId[] = "surface_id";
constexpr char kXId[] = "x_param_id";
constexpr char kYId[] = "y_param_id";

constexpr SModelElement kElements[] = {
    {"CURVE_VALUE_PARAM", PreParseSources<kCurveId, kXId>, CreateIfReferenced<kCurve, CreateCurveValue>},
    {"SURFACE_VALUE_PARAM", PreParseSources<kSurfaceId, kXId, kYId>, CreateIfReferenced<kSurface, CreateSurfaceValue>},
};

} // namespace

ModelElements GetPositionValueElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
