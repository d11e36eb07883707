#include "SkinEngine/model/ModelState.h"

#include "foundation/serialization/StdContainerSerializer.h"

#include <limits>

namespace Quarx::AppEngine {

namespace {

constexpr const char* kVersionItem = "version";
constexpr int kVersion = 4;

struct SListFormat {
    const char* key;
    const char* itemPrefix;
    int firstVersion = std::numeric_limits<int>::min();
};

/// Calls `visit(list, format)` in the stored order.
template <class State, class Visit>
void ForEachList(State& state, Visit visit) {
    visit(state.params, SListFormat{"params", "p"});
    visit(state.curves, SListFormat{"curves", "c"});
    visit(state.surfaces, SListFormat{"surfaces", "s"});
    visit(state.strings, SListFormat{"strings", "s"});
    visit(state.collectionCounts, SListFormat{"collectionCounts", "c", 2});
    visit(state.properties, SListFormat{"properties", "p", 3});
    visit(state.groups, SListFormat{"groups", "g", 4});
}

} // namespace

CModelState::CModelState() = default;
CModelState::CModelState(const CModelState& other) = default;
CModelState& CModelState::operator=(const CModelState& other) = default;
CModelState::~CModelState() = default;

bool CModelState::SerializeTo(Serialization::IWriteDataStream& stream) const {
    bool written = stream.WriteInt(kVersionItem, kVersion);
    ForEachList(*this, [&](const auto& list, const SListFormat& format) {
        written &= stream.WriteObject(format.key, Serialization::TStdContainerSerializer(list, format.itemPrefix));
    });
    return written;
}

bool CModelState::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    int version = 0;
    stream.ReadInt(kVersionItem, version);

    bool read = true;
    ForEachList(*this, [&](auto& list, const SListFormat& format) {
        if (version >= format.firstVersion || stream.HasChanged())
            read &= stream.ReadObject(format.key, Serialization::TStdContainerDeSerializer(list, format.itemPrefix));
    });
    SortItems();
    return read || stream.HasChanged();
}

void CModelState::Clear() {
    ForEachList(*this, [](auto& list, const SListFormat&) { list.clear(); });
}

void CModelState::SortItems() {
    ForEachList(*this, [](auto& list, const SListFormat&) { list.sort(); });
}

} // namespace Quarx::AppEngine
