#pragma once

#include "datamodel/info/DynamicPropertyValue.h"
#include "foundation/runtime/DynamicObjectsDictionary.h"
#include "foundation/serialization/NamedTypedPointer.h"
#include "foundation/serialization/NamedValue.h"
#include "math/Function.h"

#include <list>

namespace Quarx::AppEngine {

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
    Objects<DataModel::Objects::IDynamicPropertyValue> properties;
    Values<int> collectionCounts; ///< Each is named `<collection>.count`.
    Values<CModelState> groups;
};

/// Replaces the record's content with the present values of the objects.
void FillModelState(CModelState& state, const ISkinDynamicObjectsDictionary& objects);

/// Sets the objects from the record, counts first so that the objects of new items get their values too. Items without
/// an object are skipped. Values that the record lacks return to their defaults unless `keepMissing`.
void ApplyModelState(const CModelState& state, ISkinDynamicObjectsDictionary& objects, bool keepMissing);

} // namespace Quarx::AppEngine
