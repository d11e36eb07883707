#pragma once

#include "datamodel/factories/BaseMTFactory.h"
#include "foundation/core/Collection.h"

namespace Quarx::Audio::Plugin {

/// Carries an output of a filter to other threads. The audio thread publishes a pointer to the filter's own object;
/// readers copy that object under the shared lock.
template <class T, class Info>
class TMTCaptureObjectFactory : public TBaseMTFactory<T, Info> {
public:
    /// [not audio] An object must have been stored before; a text that was never stored is null.
    Core::TValueCopy<T> CreateValue() const override {
        const Core::CAutoLock lock(this->GetSharedLock());
        return Core::CopyValue(GetCurrent());
    }

    /// [not audio] Copies under the shared lock, as `CreateValue` does.
    void CopyValueInto(Core::TValueCopy<T>& copy) const override {
        const Core::CAutoLock lock(this->GetSharedLock());
        Core::CopyValueInto(GetCurrent(), copy);
    }

    /// Keeps a copy and notifies, whether or not the value differs.
    void SetValue(T value) override {
        {
            const Core::CAutoLock lock(this->GetSharedLock());
            m_copy = Core::CopyValue(value);
            m_value = m_copy.get();
            this->MarkChanged();
        }
        this->NotifyValueChanged();
    }

    /// Borrows the producer's object, which from then on may change only under the shared lock. Call with that lock
    /// held. It allocates nothing, and frees nothing but a copy left by `SetValue`.
    void PublishReference(T value) {
        if constexpr (std::is_reference_v<T>)
            m_value = &value;
        else
            m_value = value;
        if (m_copy.get() != m_value)
            m_copy.reset();
        this->MarkChanged();
    }

    /// Notifies when a value was stored since the last call. Call after releasing the shared lock.
    void AnnounceChange() {
        if (this->ClearChanged())
            this->NotifyValueChanged();
    }

private:
    /// Call with the shared lock held.
    T GetCurrent() const {
        if constexpr (std::is_reference_v<T>)
            return *m_value;
        else
            return m_value;
    }

    const typename Core::TValueCopy<T>::element_type* m_value = nullptr;
    Core::TValueCopy<T> m_copy;
};

/// One output factory for each of a filter's outputs of a kind, offered read-only.
template <class T, class Info>
class TConstMTCaptureObjectFactories
    : public CoreUtilities::TCollection<TMTCaptureObjectFactory<T, Info>,
                                        DataModel::TIConstCaptureObjectFactory<T, Info>> {
public:
    /// `infos` and `outputs` are indexed alike. The outputs and the lock are borrowed.
    template <class Infos, class Outputs>
    TConstMTCaptureObjectFactories(const Infos& infos, const Outputs& outputs, Core::ILock* sharedLock) {
        this->Resize(infos.GetCount());
        for (int index = 0; index < this->GetCount(); ++index) {
            auto& factory = (*this)[index];
            factory.GetInfo().CopyFrom(infos[index]);
            factory.PublishReference(outputs[index]);
            factory.SetSharedLock(sharedLock);
        }
    }

    /// Call after releasing the shared lock.
    void AnnounceChanges() {
        for (auto& factory : *this)
            factory.AnnounceChange();
    }
};

/// Named by any capture interface of the kind: `TOutputFactoriesOf<ICaptureCurve>`.
template <class Object>
using TOutputFactoryOf = TMTCaptureObjectFactory<typename Object::ValueType, typename Object::InfoType>;
template <class Object>
using TOutputFactoriesOf = TConstMTCaptureObjectFactories<typename Object::ValueType, typename Object::InfoType>;

} // namespace Quarx::Audio::Plugin
