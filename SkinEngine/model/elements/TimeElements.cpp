// What runs on the model's timers: TIMER, PARAM_ANIMATOR, CURVE_FROM_PARAM_OVER_TIME and SURFACE_FROM_CURVE_OVER_TIME.

#include "SkinEngine/model/AppEngineTimer.h"
#include "SkinEngine/model/elements/ModelElement.h"
#include "datamodel/derived/CaptureParamAnimation.h"
#include "datamodel/derived/History.h"

namespace Quarx::AppEngine {

using namespace DataModel::Objects;
using Core::CCharString;

namespace {

using Attributes = CSkinModelFactory::Attributes;

constexpr int kDefaultHistoryMilliseconds = 5000;
// These are named arrays because they serve as template arguments below, which a string literal
// cannot do.
constexpr char kParamId[] = "param_id";
constexpr char kCurveId[] = "curve_id";
constexpr char kCurve[] = "curve";

/// A taken identifier is logged but does not fail the element: existing model files rely on that.
bool ParseTimer(CSkinModelFactory& factory, const Attributes& attributes) {
    const char* id = GetElementId(attributes);
    if (!id)
        return ReportMissingId(factory, "timer");
    ISkinModel& model = factory.GetModel();
    // The model owns the timer; the reference is used only to set it up and to publish its event.
    auto& timer = model.Own(std::make_unique<CAppEngineTimer>(model.GetTimerProvider()));
    factory.ReadRefreshTimeAttribute(timer, attributes);
    factory.ReadEnabledAttribute(timer, attributes);
    // The event is published under a derived name: a timer with the id "blink" gives
    // "blink.elapsed".
    model.AddEventProvider(CCharString(id) + ".elapsed", &timer.GetElapsedEvent(), nullptr, false);
    return true;
}

bool ParseAnimator(CSkinModelFactory& factory, const Attributes& attributes) {
    const char* id = GetElementId(attributes);
    // A missing param_id becomes an empty text, so the check below covers both the missing and the
    // empty case.
    const char* targetId = GetTextOr(attributes, kParamId, "");
    if (!id || !*targetId)
        return factory.Report().Error("Cannot create parameter animator, id or param_id field is empty.");
    // This comes after the check of the attributes, so a faulty animator is reported even when
    // nothing refers to it. An unreferenced one is left out and counts as success.
    if (!factory.IsReferenced(id))
        return true;

    ISkinModel& model = factory.GetModel();
    auto* animator = new CCaptureParamAnimation(model.GetTimerProvider());
    if (!model.AddDisconnectableParam(id, animator, &factory.GetReferencedNames(), true))
        return false;
    factory.ReadPersistentExposed(id, attributes);
    model.AddPausable(animator, false);
    // The target is named by its id and not looked up here, so this function does not need it to
    // exist yet.
    factory.QueueConnect(targetId, *animator, &CCaptureParamAnimation::Connect);

    animator->SetDuration(ReadGlideDuration(attributes));
    // The result is kept in a variable so that the enabled attribute is still read after a bad
    // refresh time. Either failure makes the element fail, though the animator is already in the
    // model by then.
    const bool read = factory.ReadRefreshTimeAttribute(*animator, attributes);
    return factory.ReadEnabledAttribute(*animator, attributes) && read;
}

// One body for both kinds of history. The template arguments choose the attribute that names the
// source, the model's null object that stands in for it, and the method that adds the result to
// the model.
template <class History, const char* SourceAttribute, auto GetPlaceholder, auto Add>
bool CreateHistory(CSkinModelFactory& factory, const Attributes& attributes, const char* id) {
    ISkinModel& model = factory.GetModel();
    // The history starts on the model's null object, so it has a source before the queued
    // connection is made. The same placeholder goes along with that connection below.
    auto* placeholder = &(model.*GetPlaceholder)();
    auto* history = new History(placeholder, model.GetTimerProvider());
    // Without duration_ms the history covers 5000 milliseconds.
    history->SetHistoryLength(Containers::GetIntAttribute(attributes, "duration_ms", kDefaultHistoryMilliseconds));
    const bool read = factory.ReadRefreshTimeAttribute(*history, attributes);
    factory.ReadNameAndComment(history->GetInfo(), attributes);
    history->SetPaused(IsTrue(attributes, "paused"));
    // Length, refresh time, name and paused state are all set before the history joins the model.
    // If the model refuses the id, nothing is connected or published.
    if (!(model.*Add)(id, history, &factory.GetReferencedNames(), true))
        return false;

    factory.ReadPersistentExposed(id, attributes);
    factory.QueueConnect(attributes.GetValue(SourceAttribute), *history, &History::SetSource, placeholder);
    // The description takes its state from the history itself, so it has to be built after
    // SetPaused. The property then reads and writes that same state through IsPaused and
    // SetPaused.
    const auto paused = SPropertyDescription::Switch(history->IsPaused(), "running;paused");
    // A refresh time that could not be read fails the element and also skips publishing the paused
    // property; the history itself stays in the model.
    return read &&
           factory.PublishProperty(attributes, "paused", paused, history, &History::IsPaused, &History::SetPaused);
}

constexpr auto kCreateCurveHistory = CreateHistory<CCurveFromParamOverTime, kParamId, &ISkinModel::GetNullParam,
                                                   &ISkinModel::AddDisconnectableConstCurve>;
constexpr auto kCreateSurfaceHistory =
    CreateHistory<CCaptureSurfaceFromCurveOverTime, kCurveId, &ISkinModel::GetNullCurve,
                  &ISkinModel::AddDisconnectableConstSurface>;

// Answers false without an id, true for an id that nothing refers to, and otherwise what the
// creation answers.
bool ParseSurfaceHistory(CSkinModelFactory& factory, const Attributes& attributes) {
    const char* id = GetElementId(attributes);
    return id && (!factory.IsReferenced(id) || kCreateSurfaceHistory(factory, attributes, id));
}

// TIMER has no first pass because it names no sources. ParseTimer does not ask whether the id is
// referenced either, so a timer is made in any case.
constexpr SModelElement kElements[] = {
    {"TIMER", nullptr, ParseTimer},
    {"PARAM_ANIMATOR", PreParseSources<kParamId>, ParseAnimator},
    {"CURVE_FROM_PARAM_OVER_TIME", PreParseSources<kParamId>, CreateIfReferenced<kCurve, kCreateCurveHistory>},
    {"SURFACE_FROM_CURVE_OVER_TIME", PreParseSources<kCurveId>, ParseSurfaceHistory},
};

} // namespace

ModelElements GetTimeElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
