#pragma once

#include "foundation/core/Value.h"
#include "foundation/system/MTEventProvider.h"

#include <atomic>

namespace Quarx::Audio::Plugin {

/// [any] A plain value to read, set and listen to. A change is notified on the thread that made it.
template <class T>
class TAtomicValue : public virtual Core::TIValue<T> {
public:
    explicit TAtomicValue(T value = {}) : m_value(value) {}

    Core::IEventProvider& GetValueChangedEvent() const override { return m_changed; }
    T GetValue() const override { return m_value; }

    void SetValue(T value) override {
        if (m_value.exchange(value) != value)
            m_changed.Notify();
    }

private:
    std::atomic<T> m_value;
    mutable System::CMTEventProvider m_changed;
};

} // namespace Quarx::Audio::Plugin
