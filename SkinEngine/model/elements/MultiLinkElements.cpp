// The links from many to many: PARAM_MULTI_LINK, CURVE_MULTI_LINK and STRING_MULTI_LINK. Each end is a list of
// identifiers separated by ";".

#include "SkinEngine/model/elements/LinkElement.h"
#include "datamodel/links/MultipleCaptureCurveLink.h"
#include "datamodel/links/MultipleCaptureParamLink.h"
#include "datamodel/links/MultipleCaptureStringLink.h"
#include "math/FunctionsLibrary.h"

namespace Quarx::AppEngine {

using Core::CCharString;
using DataModel::TMultipleCaptureObjectLink;
using DataModel::Objects::CMultipleCaptureCurveLink;
using DataModel::Objects::CMultipleCaptureParamLink;
using DataModel::Objects::CMultipleCaptureStringLink;
using DataModel::Objects::GetMuxFunction;

namespace {

using Attributes = CSkinModelFactory::Attributes;

// Queues one connection for each identifier in the list, and none for a null or empty list. `End`
// is deduced from the two member pointers, so sources and targets may differ in type.
template <class Link, class End>
void QueueEnds(CSkinModelFactory& factory, const char* ids, Link& link, void (Link::*add)(End*),
               void (Link::*remove)(End*)) {
    for (const CCharString& id : SplitIdList(ids)) {
        // The lambdas run after this call has returned, so they copy the member pointers. The link
        // is held by reference, which works because the model owns it.
        factory.QueueConnect<End>(
            id, [&link, add](End& end) { (link.*add)(&end); }, [&link, remove](End& end) { (link.*remove)(&end); });
    }
}

// Takes the base template, so that the links of numbers, curves and strings share it and the types
// of their ends are deduced. The link is in the model already when this runs, so a failure here
// leaves it there without connections.
template <class Source, class Target>
bool ReadMultiLinkEndpoints(CSkinModelFactory& factory, TMultipleCaptureObjectLink<Source, Target>& link,
                            const Attributes& attributes) {
    using Link = TMultipleCaptureObjectLink<Source, Target>;
    ReadTriggerCondition(link, attributes);
    CCharString from;
    CCharString to;
    if (!factory.ReadLinkEnds(attributes, from, to))
        return false;
    QueueEnds(factory, from, link, &Link::AddSource, &Link::RemoveSource);
    QueueEnds(factory, to, link, &Link::AddTarget, &Link::RemoveTarget);
    return factory.ReadEnabledAttribute(link, attributes);
}

bool ParseParamMultiLink(CSkinModelFactory& factory, const Attributes& attributes) {
    auto& link = AddModelLink<CMultipleCaptureParamLink>(factory);
    // The result is kept and not returned at once, so that the remaining attributes are still read
    // and their errors logged when the ends are missing.
    const bool read = ReadMultiLinkEndpoints(factory, link, attributes);
    link.SetMuxFunction(GetMuxFunction(attributes.GetValue("mux_function")));
    // Presence switches a trigger on, not its value. With trigger_min "0" the lower trigger is
    // enabled at 0; without the attribute the value is 0 as well, but the trigger is disabled. The
    // upper one works alike.
    link.EnableTriggerMin(attributes.GetValue("trigger_min") != nullptr);
    link.SetTriggerMin(GetFloatAttribute(attributes, "trigger_min", 0));
    link.EnableTriggerMax(attributes.GetValue("trigger_max") != nullptr);
    link.SetTriggerMax(GetFloatAttribute(attributes, "trigger_max", 0));
    // The mapping is read first in this expression, since a false `read` on the left would skip
    // it.
    return ReadLinkMapping(factory, link, attributes) && read;
}

std::unique_ptr<Math::CFunctionsAggregate> CreateCurveMuxOperation(const Attributes& attributes) {
    using namespace Math::FunctionsLibrary;
    const CCharString name = attributes.GetValue("mux_function");
    if (name == "-")
        return std::make_unique<Math::TFunctionsOperation<Difference>>();
    if (name == "*")
        return std::make_unique<Math::TFunctionsOperation<Product>>();
    if (name == "/")
        return std::make_unique<Math::TFunctionsOperation<Division>>();
    // Sum is the default for whatever is not matched above: "+" arrives here, and so does an
    // unknown name, without an error. The result is never null.
    return std::make_unique<Math::TFunctionsOperation<Sum>>();
}

// Reads no response curve, "normalized" or "reverse": in this file only the link of numbers calls
// ReadLinkMapping.
bool ParseCurveMultiLink(CSkinModelFactory& factory, const Attributes& attributes) {
    auto& link = AddModelLink<CMultipleCaptureCurveLink>(factory);
    link.SetOperation(*CreateCurveMuxOperation(attributes));
    return ReadMultiLinkEndpoints(factory, link, attributes);
}

bool ParseStringMultiLink(CSkinModelFactory& factory, const Attributes& attributes) {
    auto& link = AddModelLink<CMultipleCaptureStringLink>(factory);
    // The fallback keeps a null pointer from reaching SetSeparator when the attribute is missing.
    link.SetSeparator(GetTextOr(attributes, "separator", ""));
    return ReadMultiLinkEndpoints(factory, link, attributes);
}

// `true` makes pre-parse split each end at ";". An end of "a;b" notes a and b as referenced; with
// `false` it would note the single name "a;b", and neither object would be kept on account of this
// link.
constexpr auto kPreParseMultiLink = PreParseLinkEnds<&CSkinModelFactory::ReadLinkEnds, true>;

constexpr SModelElement kElements[] = {
    {"PARAM_MULTI_LINK", kPreParseMultiLink, ParseParamMultiLink},
    {"CURVE_MULTI_LINK", kPreParseMultiLink, ParseCurveMultiLink},
    {"STRING_MULTI_LINK", kPreParseMultiLink, ParseStringMultiLink},
};

} // namespace

ModelElements GetMultiLinkElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
