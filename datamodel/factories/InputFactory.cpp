#include "datamodel/factories/InputFactory.h"

#include "foundation/core/CharString.h"

namespace Quarx::Audio::Plugin {

using namespace DataModel::Objects;

template <class T, class Info>
Core::TValueCopy<T> TMTRefCountCaptureObjectFactory<T, Info>::CreateValue() const {
    const Core::CAutoLock lock(this->GetSharedLock());
    return Core::CopyValue(m_current->Get());
}

template <class T, class Info>
void TMTRefCountCaptureObjectFactory<T, Info>::CopyValueInto(Core::TValueCopy<T>& copy) const {
    const Core::CAutoLock lock(this->GetSharedLock());
    Core::CopyValueInto(m_current->Get(), copy);
}

template <class T, class Info>
void TMTRefCountCaptureObjectFactory<T, Info>::SetValue(T value) {
    if (IsCurrent(value))
        ReleaseUnusedItems();
    else
        MakeCurrent(MakeItem(Core::CopyValue(value)));
}

template <class T, class Info>
void TMTRefCountCaptureObjectFactory<T, Info>::AdoptValue(Core::TValueCopy<T> value) {
    bool isCurrent = false;
    if constexpr (std::is_reference_v<T>)
        isCurrent = IsCurrent(*value);
    else
        isCurrent = IsCurrent(value.get());

    // Even a value that is not needed may have to die on the owner thread.
    if (isCurrent)
        Retire(MakeItem(std::move(value)));
    else
        MakeCurrent(MakeItem(std::move(value)));
}

template <class T, class Info>
void TMTRefCountCaptureObjectFactory<T, Info>::SetOwnerThread(System::CThread::Id thread) {
    const Core::CAutoLock lock(m_listLock);
    m_ownerThread = thread;
}

template <class T, class Info>
void TMTRefCountCaptureObjectFactory<T, Info>::ClearOwnerThread() {
    const Core::CAutoLock lock(m_listLock);
    m_ownerThread.reset();
}

template <class T, class Info>
void TMTRefCountCaptureObjectFactory<T, Info>::ReleaseUnusedItems() {
    // Destroyed last, outside the lock: a value's destructor may wait for another thread or set this factory.
    std::vector<ItemPtr> unused;
    const Core::CAutoLock lock(m_listLock);
    if (m_ownerThread && !System::CThread::IsSameThread(*m_ownerThread, System::CThread::GetCurrentThreadId()))
        return;
    for (ItemPtr& item : m_retired) {
        if (item->GetRefCount() == 1)
            unused.push_back(std::move(item));
    }
    std::erase_if(m_retired, [](const ItemPtr& item) { return !item; });
}

template <class T, class Info>
auto TMTRefCountCaptureObjectFactory<T, Info>::MakeItem(Core::TValueCopy<T> value) -> ItemPtr {
    if constexpr (std::is_reference_v<T>)
        return ItemPtr::Adopt(new Core::MTRefCountItem<T, Core::TValueCopy<T>>(std::move(value)));
    else
        return ItemPtr::Adopt(new Core::MTRefCountItem<T, Core::CCharString>(value.get()));
}

template <class T, class Info>
bool TMTRefCountCaptureObjectFactory<T, Info>::IsCurrent(T value) const {
    ItemPtr current;
    {
        const Core::CAutoLock lock(this->GetSharedLock());
        current = m_current;
    }
    if (!current)
        return false;
    if constexpr (std::is_same_v<T, const char*>)
        return Core::SafeStrEqual(value, current->Get());
    else if constexpr (std::is_same_v<T, const IDynamicPropertyValue&>)
        return value.IsEqual(current->Get());
    else
        return &value == &current->Get();
}

template <class T, class Info>
void TMTRefCountCaptureObjectFactory<T, Info>::MakeCurrent(ItemPtr item) {
    {
        const Core::CAutoLock lock(this->GetSharedLock());
        std::swap(m_current, item);
        this->MarkChanged();
    }
    Retire(std::move(item));
    this->NotifyValueChanged();
}

template <class T, class Info>
void TMTRefCountCaptureObjectFactory<T, Info>::Retire(ItemPtr item) {
    if (item) {
        const Core::CAutoLock lock(m_listLock);
        m_retired.push_back(std::move(item));
    }
    ReleaseUnusedItems();
}

template class TMTRefCountCaptureObjectFactory<const char*, IConstStringInfo>;
template class TMTRefCountCaptureObjectFactory<const Math::IFunction&, IConstCurveInfo>;
template class TMTRefCountCaptureObjectFactory<const Math::IBinaryFunction&, IConstSurfaceInfo>;
template class TMTRefCountCaptureObjectFactory<const IDynamicPropertyValue&, IConstCustomPropertyInfo>;

} // namespace Quarx::Audio::Plugin
