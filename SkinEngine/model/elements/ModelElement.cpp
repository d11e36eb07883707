#include "SkinEngine/model/elements/ModelElement.h"

#include "foundation/core/CharStringTokenizer.h"

namespace Quarx::AppEngine {

namespace {

constexpr ModelElements (*kFamilies[])() = {
    GetSectionElements,
    GetValueElements,
    GetGroupElements,
    GetScriptElements,
};

} // namespace

ModelElements GetModelElements() {
    static const std::vector<SModelElement> all = [] {
        std::vector<SModelElement> rows;
        for (const auto getFamily : kFamilies)
            std::ranges::copy(getFamily(), std::back_inserter(rows));
        return rows;
    }();
    return all;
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
