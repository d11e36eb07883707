/*
 * Joins the element rows of all listed families into one table and holds the small attribute
 * readers that the families share. The first call of GetModelElements runs each function in
 * kFamilies and copies its rows into a static vector, and later calls return a view of that same
 * vector. The readers turn raw attribute text into a value, a fallback or null, and of them only
 * ReportMissingId logs an error.
 */
#include "SkinEngine/model/elements/ModelElement.h"

#include "datamodel/info/ResponseCurve.h"
#include "datamodel/links/CaptureParamTimeLink.h"
#include "foundation/core/CharStringTokenizer.h"

namespace Quarx::AppEngine {

namespace {

// A family that is not listed here still compiles, but its elements never reach the table. The
// order here is the order of the rows.
constexpr ModelElements (*kFamilies[])() = {
    GetSectionElements,      GetValueElements,          GetGroupElements,         GetScriptElements,
    GetLinkElements,         GetObjectLinkElements,     GetMultiLinkElements,     GetFormulaParamElements,
    GetFormulaCurveElements, GetFormulaSurfaceElements, GetPositionValueElements, GetActionElements,
    GetTimeElements,         GetCollectionElements,

};

} // namespace

ModelElements GetModelElements() {
    // Static because the returned span only points into the vector, which therefore must outlive
    // each caller and never change after it is built.
    static const std::vector<SModelElement> all = [] {
        std::vector<SModelElement> rows;
        for (const auto getFamily : kFamilies)
            std::ranges::copy(getFamily(), std::back_inserter(rows));
        return rows;
    }();
    return all;
}

const char* GetTextOr(const Containers::IConstNamedAttributes& attributes, const char* name, const char* fallback) {
    const char* text = attributes.GetValue(name);
    return text ? text : fallback;
}

int ParseResponseCurve(const Containers::IConstNamedAttributes& attributes, const char* name) {
    return DataModel::GetResponseCurveBySkinName(attributes.GetValue(name));
}

int ReadGlideDuration(const Containers::IConstNamedAttributes& attributes) {
    // One value serves for both "missing" and an explicit -1. A duration of 250 stays 250 and 0
    // stays 0; other negative numbers also pass through unchanged.
    constexpr int kNotGiven = -1;
    const int milliseconds = Containers::GetIntAttribute(attributes, "duration_ms", kNotGiven);
    return milliseconds == kNotGiven ? DataModel::Objects::kDefaultGlideDuration : milliseconds;
}

const char* GetElementId(const Containers::IConstNamedAttributes& attributes) {
    const char* id = attributes.GetValue("id");
    return id && *id ? id : nullptr;
}

bool ReportMissingId(const CSkinModelFactory& factory, const char* what) {
    return factory.Report().Error(Core::CCharString("Cannot create ") + what + ", id field is empty.");
}

std::vector<Core::CCharString> SplitIdList(const char* list) {
    return Core::Tokenize(list, ';');
}

} // namespace Quarx::AppEngine
