/*
 * Writes and reads the stored state of a model as a version number followed by several named
 * lists. `ForEachList` holds their order, keys and first versions, and writing, reading, clearing
 * and sorting all go through it. `CPlacedModelStateReader` announces the model's objects in a
 * thread-local pointer before it reads, which lets a stored property or group look up its
 * counterpart by name, deep inside the generic list reading. Each group puts its own objects in
 * place of the outer ones while its content is read.
 */
#include "SkinEngine/model/ModelState.h"

#include "datamodel/info/PropertyReadScope.h"

#include "SkinEngine/model/SkinObject.h"
#include "foundation/serialization/StdContainerSerializer.h"

#include <limits>

namespace Quarx::AppEngine {

namespace {

constexpr const char* kVersionItem = "version";
// Equals the highest `firstVersion` in `ForEachList`; a new list needs the next number in both
// places.
constexpr int kVersion = 4;

struct SListFormat {
    const char* key;
    const char* itemPrefix;
    // The default lets a list be read from a state of any version, even one without a version
    // number.
    int firstVersion = std::numeric_limits<int>::min();
};

/// Calls `visit(list, format)` in the stored order.
template <class State, class Visit>
void ForEachList(State& state, Visit visit) {
    // Item prefixes may repeat, as "s" does for surfaces and strings, because each list is an
    // object of its own under its key.
    visit(state.params, SListFormat{"params", "p"});
    visit(state.curves, SListFormat{"curves", "c"});
    visit(state.surfaces, SListFormat{"surfaces", "s"});
    visit(state.strings, SListFormat{"strings", "s"});
    visit(state.collectionCounts, SListFormat{"collectionCounts", "c", 2});
    visit(state.properties, SListFormat{"properties", "p", 3});
    visit(state.groups, SListFormat{"groups", "g", 4});
}

/// Where the values of the state that this thread reads may go. Without a scope every value is made.
struct SPlaces {
    /// Null: nothing has a place, as in a group that the model does not have.
    const ISkinDynamicObjectsDictionary* objects = nullptr;
};
thread_local const SPlaces* t_places = nullptr;

/// Sets the places of one read, and puts back those of the read around it.
class CPlacesScope {
public:
    // The thread's pointer leads into this very object, which is why it must not be copied and why
    // scopes must end in reverse order.
    explicit CPlacesScope(const ISkinDynamicObjectsDictionary* objects)
        : m_places{objects}, m_outer(std::exchange(t_places, &m_places)) {}
    ~CPlacesScope() { t_places = m_outer; }
    CPlacesScope(const CPlacesScope&) = delete;
    CPlacesScope& operator=(const CPlacesScope&) = delete;

private:
    SPlaces m_places;
    const SPlaces* m_outer;
};

template <class Interface>
Interface* FindPlace(const char* name) {
    // Callers must have checked that `t_places` is set.
    return t_places->objects ? GetSkinObject<Interface>(*t_places->objects, name, false) : nullptr;
}

} // namespace

bool CStoredProperty::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    // A difference snapshot of our own may leave the name out.
    Core::CCharString stored;
    const bool named = stream.ReadText(Serialization::kPairNameItem, stored);
    // In a full read, a property without a place in the model keeps its name, drops its value and
    // still counts as read. A difference skips this test, as it may lack the name to look up.
    if (t_places && !stream.HasChanged()) {
        if (!FindPlace<DataModel::ICaptureCustomProperty>(stored)) {
            name = stored;
            value.Reset();
            return true;
        }
    }
    // When the stream has no name, the one already held stands in.
    const DataModel::Objects::CPropertyReadScope reading(named ? stored.c_str() : name.c_str());
    return TSerializableNamedTypedPointer::DeSerializeFrom(stream);
}

bool CStoredGroup::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    if (!t_places || stream.HasChanged())
        return TSerializableNamedValue::DeSerializeFrom(stream);
    Core::CCharString stored;
    stream.ReadText(Serialization::kPairNameItem, stored);
    DataModel::IObjectsGroup* const group = FindPlace<DataModel::IObjectsGroup>(stored);
    // Names inside a group belong to the group's own objects. For a group that the model lacks,
    // the null makes every lookup within it fail, so the properties there are passed over too.
    const CPlacesScope scope(group ? &group->GetObjects() : nullptr);
    return TSerializableNamedValue::DeSerializeFrom(stream);
}

bool CPlacedModelStateReader::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    const CPlacesScope scope(&m_places);
    return m_state.DeSerializeFrom(stream);
}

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
        // A state of version 2 has `collectionCounts` but neither `properties` nor `groups`; those
        // two are then left untouched. A difference is asked for every list.
        if (version >= format.firstVersion || stream.HasChanged())
            read &= stream.ReadObject(format.key, Serialization::TStdContainerDeSerializer(list, format.itemPrefix));
    });
    // Restores the sorted order whatever order the items were stored in, even after a failed read.
    SortItems();
    // A difference may leave lists out, so a missing one is no failure there.
    return read || stream.HasChanged();
}

void CModelState::Clear() {
    ForEachList(*this, [](auto& list, const SListFormat&) { list.clear(); });
}

void CModelState::SortItems() {
    ForEachList(*this, [](auto& list, const SListFormat&) { list.sort(); });
}

} // namespace Quarx::AppEngine
