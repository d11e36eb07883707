#pragma once

#include "SkinEngine/model/elements/ModelElement.h"
#include "datamodel/links/BaseLink.h"
#include "datamodel/links/CaptureParamTimeLink.h"
#include "math/formula/Formula.h"

#include <type_traits>

// What the links from one to one and those from many to many read alike.

namespace Quarx::AppEngine {

/// The model owns the link.
template <class Link>
Link& AddModelLink(CSkinModelFactory& factory) {
    Link* link = nullptr;
    if constexpr (std::is_same_v<Link, DataModel::Objects::CCaptureParamTimeLink>)
        link = new Link(factory.GetModel().GetTimerProvider());
    else
        link = new Link;
    factory.GetModel().AddPausable(link, true);
    return *link;
}

inline void ReadTriggerCondition(DataModel::CBaseLink& link, const CSkinModelFactory::Attributes& attributes) {
    link.SetModifyOnly(Containers::IsAttributeEqual(attributes, "trigger_condition", "modify"));
}

/// The response curve, by name or as a formula, and "normalized" and "reverse".
template <class Link>
bool ReadLinkMapping(CSkinModelFactory& factory, Link& link, const CSkinModelFactory::Attributes& attributes) {
    bool read = true;
    const char* formula = attributes.GetValue("formula");
    if (!formula)
        link.SetResponseCurve(ParseResponseCurve(attributes));
    else if (auto* curve = Math::CreateFunctionFromFormula(formula, GetTextOr(attributes, "variable", "x")))
        link.SetResponseCurveFunction(curve, true);
    else
        read = factory.Report().Error("Cannot create curve for link, invalid formula.");
    link.SetNormalized(IsTrue(attributes, "normalized"));
    return factory.ReadReverseAttribute(link, attributes) && read;
}

/// A missing end is reported, but fails only the parse pass.
template <auto ReadEnds, bool AreLists>
bool PreParseLinkEnds(CSkinModelFactory& factory, const CSkinModelFactory::Attributes& attributes) {
    Core::CCharString ends[2];
    if (!(factory.*ReadEnds)(attributes, ends[0], ends[1]))
        return true;
    for (const Core::CCharString& end : ends) {
        if constexpr (AreLists)
            factory.ExposeIdList(end);
        else
            factory.GetReferencedNames().Expose(end);
    }
    return true;
}

/// Reads the ends of a link from one to one and queues their connections; `ReadOptions(factory, link, attributes)`
/// reads the attributes of its kind.
template <class Link, auto ReadOptions>
bool ParseLinkElement(CSkinModelFactory& factory, const CSkinModelFactory::Attributes& attributes) {
    Core::CCharString from;
    Core::CCharString to;
    if (!factory.ReadLinkEnds(attributes, from, to))
        return false;
    Link& link = AddModelLink<Link>(factory);
    factory.QueueConnect(from, link, &Link::SetSource);
    factory.QueueConnect(to, link, &Link::SetTarget);
    ReadTriggerCondition(link, attributes);
    return ReadOptions(factory, link, attributes);
}

} // namespace Quarx::AppEngine
