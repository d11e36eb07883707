#pragma once

#include "foundation/core/CharString.h"
#include "foundation/core/TextTable.h"

#include <cstdint>
#include <set>
#include <vector>

namespace Quarx::AppEngine {

/// A set of object names, some of which may be patterns.
class ISkinModelExposure {
public:
    virtual ~ISkinModelExposure() = default;

    /// Adds the name and each of its dotted prefixes: a.b.c adds a, a.b and a.b.c. In a name, "*" stands for any run
    /// of characters. Null and empty names add nothing.
    virtual void Expose(const char* name) = 0;

    /// Case-sensitive; false for null.
    virtual bool IsExposed(const char* name) const = 0;
};

/// A missing filter lets every name through.
inline bool PassesFilter(const ISkinModelExposure* filter, const char* name) {
    return !filter || filter->IsExposed(name);
}

class CSkinModelExposure : public virtual ISkinModelExposure {
public:
    void Expose(const char* name) override;
    bool IsExposed(const char* name) const override;

    /// True while nothing has been exposed: no name passes.
    bool IsEmpty() const { return m_names.empty() && m_patterns.empty(); }
    void Clear();

private:
    void AddName(std::string_view name);
    bool MayHaveName(const char* name) const;
    void MarkName(const char* name);

    CoreUtilities::TTextTable<bool> m_names; // the values mean nothing
    std::set<Core::CCharString> m_patterns;
    /// A bit for the hash of each name, in a table small enough to stay in the cache: most names that are not in the
    /// set are told by it without a walk through the set's scattered nodes, which in a large model miss the cache.
    std::vector<uint64_t> m_nameBits;
};

} // namespace Quarx::AppEngine
