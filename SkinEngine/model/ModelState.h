#pragma once

#include "datamodel/info/DynamicPropertyValue.h"
#include "foundation/runtime/DynamicObjectsDictionary.h"
#include "foundation/serialization/NamedTypedPointer.h"
#include "foundation/serialization/NamedValue.h"
#include "math/Function.h"

#include <list>

namespace Quarx::AppEngine {

/// A stored value of a custom property. While a state is read for a model (`CPlacedModelStateReader`), a value whose
/// name has no custom property there is dropped before it is made: making a value may load code, such as a hosted
/// plug-in.
class CStoredProperty
    : public Serialization::TSerializableNamedTypedPointer<DataModel::Objects::IDynamicPropertyValue> {
public:
    using TSerializableNamedTypedPointer::TSerializableNamedTypedPointer;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;
};

class CStoredGroup;

/// The saved values of a set of model objects, by kind and identifier. A copy shares nothing with its original.
class CModelState : public virtual Serialization::ISerializable {
public:
    template <class T>
    using Values = std::list<Serialization::TSerializableNamedValue<T>>;
    template <class T>
    using Objects = std::list<Serialization::TSerializableNamedTypedPointer<T>>;

    CModelState();
    CModelState(const CModelState& other);
    CModelState& operator=(const CModelState& other);
    ~CModelState() override;

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;

    /// Reads over the present items by position, which is what lets a difference snapshot leave most of them out.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

    void Clear();

    /// By name, in byte order.
    void SortItems();

    Values<double> params;
    Objects<Math::IFunction> curves;
    Objects<Math::IBinaryFunction> surfaces;
    Values<char*> strings;
    std::list<CStoredProperty> properties;
    Values<int> collectionCounts; ///< Each is named `<collection>.count`.
    std::list<CStoredGroup> groups;
};

/// A stored group, whose members are read for the model's group of that name, or for no place at all.
class CStoredGroup : public Serialization::TSerializableNamedValue<CModelState> {
public:
    using TSerializableNamedValue::TSerializableNamedValue;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;
};

/// Reads a state for the objects of a model: only the custom properties that have an object there are made. The
/// reader borrows both for one read, on the thread that reads.
class CPlacedModelStateReader : public virtual Serialization::IDeSerialize {
public:
    CPlacedModelStateReader(CModelState& state, const ISkinDynamicObjectsDictionary& places)
        : m_state(state), m_places(places) {}

    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    CModelState& m_state;
    const ISkinDynamicObjectsDictionary& m_places;
};

/// Replaces the record's content with the present values of the objects.
void FillModelState(CModelState& state, const ISkinDynamicObjectsDictionary& objects);

/// Sets the objects from the record, counts first so that the objects of new items get their values too. Items without
/// an object are skipped. Values that the record lacks return to their defaults unless `keepMissing`.
void ApplyModelState(const CModelState& state, ISkinDynamicObjectsDictionary& objects, bool keepMissing);

} // namespace Quarx::AppEngine
