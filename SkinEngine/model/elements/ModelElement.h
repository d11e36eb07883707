#pragma once

#include "SkinEngine/model/SkinModelFactory.h"
#include "foundation/serialization/AttributeValues.h"

#include <span>

namespace Quarx::AppEngine {

inline constexpr const char* kModelElementName = "MODEL";

/// One element of the MODEL section and its handlers for the two passes. Any handler may be null.
struct SModelElement {
    using Start = bool (*)(CSkinModelFactory& factory, const Containers::IConstNamedAttributes& attributes);
    using End = bool (*)(CSkinModelFactory& factory);

    const char* name;
    Start preParse; ///< Creates nothing, and notes the names that the element refers to.
    Start parse;
    End preParseEnd = nullptr;
    End parseEnd = nullptr;
};

using ModelElements = std::span<const SModelElement>;

/// The rows of every family below.
ModelElements GetModelElements();

// The families, each in a file of its name. A new one is also listed in ModelElement.cpp.
ModelElements GetSectionElements();
ModelElements GetValueElements();
ModelElements GetGroupElements();
ModelElements GetScriptElements();
ModelElements GetLinkElements();
ModelElements GetObjectLinkElements();
ModelElements GetMultiLinkElements();
ModelElements GetFormulaParamElements();
ModelElements GetFormulaCurveElements();
ModelElements GetFormulaSurfaceElements();
ModelElements GetPositionValueElements();
ModelElements GetActionElements();
ModelElements GetTimeElements();
ModelElements GetCollectionElements();

/// A flag is set by exactly "true".
inline bool IsTrue(const Containers::IConstNamedAttributes& attributes, const char* name) {
    return Containers::IsAttributeEqual(attributes, name, "true");
}

/// The fallback stands for a missing attribute, not for an empty one.
const char* GetTextOr(const Containers::IConstNamedAttributes& attributes, const char* name, const char* fallback);

/// The `EParamValueCurve` that the attribute names; linear when it is missing or unknown.
int ParseResponseCurve(const Containers::IConstNamedAttributes& attributes, const char* name = "response_curve");

/// "duration_ms", where -1 also asks for the default.
int ReadGlideDuration(const Containers::IConstNamedAttributes& attributes);

/// Null when "id" is missing or empty.
const char* GetElementId(const Containers::IConstNamedAttributes& attributes);

/// Logs "Cannot create <what>, id field is empty." and answers false.
bool ReportMissingId(const CSkinModelFactory& factory, const char* what);

/// The parse handler of an element that needs an "id", and exists only if the skin refers to that.
template <const char* What,
          bool (*Create)(CSkinModelFactory&, const Containers::IConstNamedAttributes&, const char* id)>
bool CreateIfReferenced(CSkinModelFactory& factory, const Containers::IConstNamedAttributes& attributes) {
    const char* id = GetElementId(attributes);
    if (!id)
        return ReportMissingId(factory, What);
    return !factory.IsReferenced(id) || Create(factory, attributes, id);
}

/// The pre-parse handler of an object that is made from those which these attributes name.
template <const char*... AttributeNames>
bool PreParseSources(CSkinModelFactory& factory, const Containers::IConstNamedAttributes& attributes) {
    (factory.CollectReferencedId(attributes, AttributeNames), ...);
    return factory.CollectKeptId(attributes);
}

/// The items of a list separated by ";", empty ones included. A null or empty list has none.
std::vector<Core::CCharString> SplitIdList(const char* list);

} // namespace Quarx::AppEngine
