#include "SkinEngine/model/SkinModelExposure.h"

#include "foundation/core/TextFunctions.h"

#include <algorithm>

namespace Quarx::AppEngine {

void CSkinModelExposure::Expose(const char* name) {
    if (!name)
        return;
    const std::string_view whole = name;
    for (size_t dot = whole.find('.'); dot != whole.npos; dot = whole.find('.', dot + 1))
        AddName(whole.substr(0, dot));
    AddName(whole);
}

bool CSkinModelExposure::IsExposed(const char* name) const {
    const auto matches = [name](const Core::CCharString& pattern) { return Core::WildcardMatch(name, pattern); };
    return name && (m_names.contains(name) || std::ranges::any_of(m_patterns, matches));
}

void CSkinModelExposure::Clear() {
    m_names.clear();
    m_patterns.clear();
}

void CSkinModelExposure::AddName(std::string_view name) {
    if (name.find('*') != name.npos)
        m_patterns.emplace(name);
    else if (!name.empty())
        m_names.emplace(name);
}

} // namespace Quarx::AppEngine
