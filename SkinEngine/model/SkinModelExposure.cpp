#include "SkinEngine/model/SkinModelExposure.h"

#include "foundation/core/TextFunctions.h"

#include <algorithm>
#include <bit>

namespace Quarx::AppEngine {
namespace {

constexpr size_t kBitsPerWord = 64;
/// Enough for one false alarm in about twenty names that are not there.
constexpr size_t kBitsPerName = 16;

} // namespace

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
    return name && ((MayHaveName(name) && m_names.contains(name)) || std::ranges::any_of(m_patterns, matches));
}

void CSkinModelExposure::Clear() {
    m_names.clear();
    m_patterns.clear();
    m_nameBits.clear();
}

void CSkinModelExposure::AddName(std::string_view name) {
    if (name.find('*') != name.npos) {
        m_patterns.emplace(name);
        return;
    }
    if (name.empty() || !m_names.TryEmplace(Core::CCharString(name), true).second)
        return;
    // The table doubles before it fills, so that marking stays linear in the names.
    if (m_names.size() * kBitsPerName <= m_nameBits.size() * kBitsPerWord) {
        MarkName(m_names.back().first);
        return;
    }
    m_nameBits.assign(std::bit_ceil(m_names.size() * kBitsPerName * 2 + kBitsPerWord) / kBitsPerWord, 0);
    for (const auto& entry : m_names)
        MarkName(entry.first);
}

bool CSkinModelExposure::MayHaveName(const char* name) const {
    if (m_nameBits.empty())
        return false;
    const size_t bit = CoreUtilities::CCharHash()(name) & (m_nameBits.size() * kBitsPerWord - 1);
    return (m_nameBits[bit / kBitsPerWord] >> (bit % kBitsPerWord) & 1) != 0;
}

void CSkinModelExposure::MarkName(const char* name) {
    const size_t bit = CoreUtilities::CCharHash()(name) & (m_nameBits.size() * kBitsPerWord - 1);
    m_nameBits[bit / kBitsPerWord] |= uint64_t{1} << (bit % kBitsPerWord);
}

} // namespace Quarx::AppEngine
