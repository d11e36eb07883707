#include "foundation/core/NamedAttributes.h"

#include "foundation/core/StdIterator.h"
#include "foundation/core/TextFunctions.h"

namespace Quarx::Containers {

CNamedAttributes::CNamedAttributes(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    for (const auto& [name, value] : pairs)
        SetValue(name, value);
}

CNamedAttributes& CNamedAttributes::operator=(const IConstNamedAttributes& other) {
    if (&other != this) {
        Clear();
        CopyFrom(other);
    }
    return *this;
}

void CNamedAttributes::CopyFrom(const IConstNamedAttributes& other) {
    other.ForEach([this](const char* name, const char* value) { SetValue(name, value); });
}

const char* CNamedAttributes::GetValue(const char* name) const {
    const auto found = name ? m_pairs.find(name) : m_pairs.end();
    return found == m_pairs.end() ? nullptr : found->second.GetString();
}

std::unique_ptr<CNamedAttributes::Iterator> CNamedAttributes::CreateNamesIterator() const {
    return std::make_unique<TStdConstValueIterator<const char*, Pairs, TStdPairFirstValueAccess>>(m_pairs);
}

std::unique_ptr<CNamedAttributes::Iterator> CNamedAttributes::CreateValuesIterator() const {
    return std::make_unique<TStdConstValueIterator<const char*, Pairs, TStdPairSecondValueAccess>>(m_pairs);
}

void CNamedAttributes::SetValue(const char* name, const char* value) {
    if (Core::SafeStrLen(name) > 0)
        m_pairs[name] = value;
}

void CNamedAttributes::RemoveValue(const char* name) {
    m_pairs.erase(name);
}

} // namespace Quarx::Containers
