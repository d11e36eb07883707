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
    const auto found = name ? pairs_.find(name) : pairs_.end();
    return found == pairs_.end() ? nullptr : found->second.GetString();
}

std::unique_ptr<CNamedAttributes::Iterator> CNamedAttributes::CreateNamesIterator() const {
    return std::make_unique<TStdConstValueIterator<const char*, Pairs, TStdPairFirstValueAccess>>(pairs_);
}

std::unique_ptr<CNamedAttributes::Iterator> CNamedAttributes::CreateValuesIterator() const {
    return std::make_unique<TStdConstValueIterator<const char*, Pairs, TStdPairSecondValueAccess>>(pairs_);
}

void CNamedAttributes::SetValue(const char* name, const char* value) {
    if (Core::SafeStrLen(name) > 0)
        pairs_[name] = value;
}

void CNamedAttributes::RemoveValue(const char* name) {
    pairs_.erase(name);
}

} // namespace Quarx::Containers
