#pragma once

#include "foundation/core/Iterator.h"
#include "foundation/core/TextMap.h"

#include <memory>

namespace Quarx::Containers {

/// A table of texts by name. Names are compared exactly.
class IConstNamedAttributes {
public:
    using Iterator = IConstValueIterator<const char*>;

    virtual ~IConstNamedAttributes() = default;

    /// Null when the name is absent. Valid until that name is set or removed.
    virtual const char* GetValue(const char* name) const = 0;

    /// While the table does not change, both iterators visit the pairs in the same order.
    virtual std::unique_ptr<Iterator> CreateNamesIterator() const = 0;
    virtual std::unique_ptr<Iterator> CreateValuesIterator() const = 0;

    /// Calls `visit(name, value)` for every pair.
    template <class Visitor>
    void ForEach(Visitor visit) const {
        const auto names = CreateNamesIterator();
        const auto values = CreateValuesIterator();
        for (names->First(), values->First(); !names->IsEnd(); names->Next(), values->Next())
            visit(names->GetValue(), values->GetValue());
    }
};

class INamedAttributes : public virtual IConstNamedAttributes {
public:
    /// Copies both texts. A null or empty name is ignored, and a null value is the empty text.
    virtual void SetValue(const char* name, const char* value) = 0;
    virtual void RemoveValue(const char* name) = 0;
    virtual void Clear() = 0;
};

/// [owner] The table itself. Its pairs come in no particular order.
class CNamedAttributes : public virtual INamedAttributes {
public:
    CNamedAttributes() = default;
    CNamedAttributes(const IConstNamedAttributes& other) { CopyFrom(other); }
    CNamedAttributes(std::initializer_list<std::pair<const char*, const char*>> pairs);

    CNamedAttributes& operator=(const IConstNamedAttributes& other);
    /// Sets every pair of the other table and keeps the rest.
    void CopyFrom(const IConstNamedAttributes& other);

    const char* GetValue(const char* name) const override;
    std::unique_ptr<Iterator> CreateNamesIterator() const override;
    std::unique_ptr<Iterator> CreateValuesIterator() const override;
    void SetValue(const char* name, const char* value) override;
    void RemoveValue(const char* name) override;
    void Clear() override { m_pairs.clear(); }
    unsigned int GetCount() const { return static_cast<unsigned int>(m_pairs.size()); }

private:
    using Pairs = CoreUtilities::TTextMap<Core::CCharString>;

    Pairs m_pairs;
};

} // namespace Quarx::Containers
