#pragma once

#include "foundation/core/Lifetime.h"
#include "foundation/serialization/BufferStream.h"

namespace Quarx::Serialization {

class CIncrementalMemDataObject;

/// The value of one item of a snapshot. Both sizes of integer share one code.
class CIncrementalDataBuffer : public CValueBuffer {
public:
    explicit CIncrementalDataBuffer(const Containers::IConstNamedAttributes* context = nullptr)
        : CValueBuffer(context, EValueType::kInt) {}

    bool SetObject(const ISerialize& object) override;
    /// Writes the object against the nested snapshot of `reference`, which may be null.
    bool SetObject(const ISerialize& object, const CIncrementalDataBuffer* reference, bool& unchanged);
    void Attach(std::unique_ptr<CIncrementalMemDataObject> snapshot);

    /// Null unless the value is an object.
    const CIncrementalMemDataObject* GetNestedSnapshot() const;
};

/// A snapshot of an object's state, written against an earlier one, its reference. Every item that equals the
/// reference's is shared with it, so an item changed exactly when the two hold different buffers for it.
class CIncrementalMemDataObject : public TBufferStream<CIncrementalMemDataObject, CIncrementalDataBuffer> {
public:
    /// The reference and the context are borrowed.
    explicit CIncrementalMemDataObject(const Containers::IConstNamedAttributes* context = nullptr);
    CIncrementalMemDataObject(const CIncrementalMemDataObject* reference, bool changed,
                              const Containers::IConstNamedAttributes* context);

    /// Fills `out` with the items that are new or changed in `to`; it `HasChanged` when any were left out.
    /// A level from which an item was removed is given whole. False unless one snapshot is the other's reference.
    static bool ComputeDifference(const CIncrementalMemDataObject& from, const CIncrementalMemDataObject& to,
                                  CIncrementalMemDataObject& out);

    bool HasChanged() const override { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }

    /// When the object's `SerializeTo` fails, no item of that name is left.
    bool WriteObject(const char* name, const ISerialize& object) override;
    void Clear();

    /// Null once the reference is destroyed.
    const CIncrementalMemDataObject* GetReference() const;
    void SetReference(const CIncrementalMemDataObject* reference);

    /// Whether the snapshot holds exactly the items of its reference.
    bool IsUnchanged() const;
    /// Prepares a cleared snapshot for being written again.
    void ResetUnchanged() { m_allShared = GetReference() != nullptr; }

private:
    friend TBufferStream;

    template <class Setter, class... Value>
    void Store(const char* name, Setter set, Value... value) {
        Item item = FindInReference(name);
        if (!item || !item->IsEqual(value...)) {
            item = MakeItem(set, value...);
            m_allShared = false;
        }
        m_items.insert_or_assign(name, std::move(item));
    }

    Item FindInReference(const char* name) const;
    bool HasAllNamesOf(const CIncrementalMemDataObject& other) const;
    void AddDifference(const std::string& name, const Item& from, const Item& to);

    const CIncrementalMemDataObject* m_reference = nullptr;
    Core::CLifetime::Watcher m_referenceLifetime; // a shared nested snapshot outlives the one it was written against
    Core::CLifetime m_lifetime;
    bool m_allShared = false;
    bool m_changed = false;
};

} // namespace Quarx::Serialization
