/*
 * Joins the sources' texts in the order they were added; without sources the targets get the empty
 * text.
 */
#include "datamodel/links/MultipleCaptureStringLink.h"

namespace Quarx::DataModel::Objects {

void CMultipleCaptureStringLink::SetSeparator(const char* separator) {
    if (StoreIfChanged<std::string>(m_separator, TextOrEmpty(separator)))
        UpdateAfterSetting();
}

void CMultipleCaptureStringLink::Update(IConstCaptureString*) {
    std::string joined;
    for (const char* separator = ""; const IConstCaptureString* source : GetSources()) {
        // Empty texts keep their separators: "a", "" and "b" with "," give "a,,b".
        joined.append(separator).append(TextOrEmpty(source->GetValue()));
        separator = m_separator.c_str();
    }
    ForEachTarget(nullptr, [&](ICaptureString& target) { target.SetValue(joined.c_str()); });
}

} // namespace Quarx::DataModel::Objects
