#pragma once

#include "datamodel/factories/BaseMTFactory.h"
#include "foundation/core/Collection.h"
#include "foundation/core/RefCountItem.h"
#include "foundation/system/Thread.h"

#include <optional>
#include <vector>

namespace Quarx::Audio::Plugin {

/// Carries an input to a filter. Every value becomes a counted item that never changes; the audio thread takes it by
/// adding a reference. A replaced item is retired, and freed by a later set or sweep once nobody else holds it, so
/// the audio thread never copies, allocates or frees.
template <class T, class Info>
class TMTRefCountCaptureObjectFactory : public TBaseMTFactory<T, Info> {
public:
    using Item = Core::IRefCountItem<T>;

    /// Both need a value set before, and hold the shared lock while they copy.
    Core::TValueCopy<T> CreateValue() const override;
    void CopyValueInto(Core::TValueCopy<T>& copy) const override;

    /// [not audio] Both notify, with no lock held, unless the value equals the current one: the same characters, the
    /// very same curve or surface, a custom property by its `IsEqual`.
    void SetValue(T value) override;
    void AdoptValue(Core::TValueCopy<T> value);

    /// The current item, borrowed; null before the first set. Call with the shared lock held.
    Item* GetItem() const { return m_current.Get(); }

    /// While an owner thread is set, items are freed on no other.
    void SetOwnerThread(System::CThread::Id thread);
    void ClearOwnerThread();

    /// [not audio] Frees the retired items that nobody holds any more.
    void ReleaseUnusedItems();

private:
    using ItemPtr = Core::RefCountItemPtr<T>;

    static ItemPtr MakeItem(Core::TValueCopy<T> value);
    bool IsCurrent(T value) const;
    void MakeCurrent(ItemPtr item);
    void Retire(ItemPtr item);

    ItemPtr m_current;

    /// Guards what follows. Never held together with the shared lock.
    System::CCriticalSection m_listLock;
    std::vector<ItemPtr> m_retired;
    std::optional<System::CThread::Id> m_ownerThread;
};

/// One input factory for each of a filter's inputs of a kind, each starting at its default.
template <class T, class Info>
class TMTRefCountCaptureObjectFactories
    : public CoreUtilities::TCollection<TMTRefCountCaptureObjectFactory<T, Info>,
                                        DataModel::TICaptureObjectFactory<T, Info>> {
public:
    /// The lock is borrowed.
    template <class Infos>
    TMTRefCountCaptureObjectFactories(const Infos& infos, Core::ILock* sharedLock) {
        this->Resize(infos.GetCount());
        for (int index = 0; index < this->GetCount(); ++index) {
            auto& factory = (*this)[index];
            factory.GetInfo().CopyFrom(infos[index]);
            factory.SetValue(DataModel::DefaultValueOf(factory.GetInfo()));
            factory.SetSharedLock(sharedLock);
        }
    }

    void ReleaseUnusedItems() {
        for (auto& factory : *this)
            factory.ReleaseUnusedItems();
    }
};

/// Named by any capture interface of the kind: `TInputFactoriesOf<ICaptureCurve>`.
template <class Object>
using TInputFactoryOf = TMTRefCountCaptureObjectFactory<typename Object::ValueType, typename Object::InfoType>;
template <class Object>
using TInputFactoriesOf = TMTRefCountCaptureObjectFactories<typename Object::ValueType, typename Object::InfoType>;

} // namespace Quarx::Audio::Plugin
