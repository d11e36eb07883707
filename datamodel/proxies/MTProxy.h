#pragma once

#include "datamodel/CaptureEvents.h"
#include "datamodel/CaptureListener.h"
#include "datamodel/proxies/Proxy.h"
#include "foundation/system/AsyncCommand.h"
#include "foundation/system/CriticalSection.h"

#include <memory>
#include <mutex>

namespace Quarx::DataModel {

/// Mirrors a capture object that lives with one thread (the source) for observers on another (the destination).
/// `Object` is the read-only capture interface of any of the five kinds.
///
/// The proxy is made, used and destroyed on the destination thread; making and destroying it wait for the source
/// thread. With a destination invoker, changes are queued there and a burst arrives as its last value. Without one,
/// they arrive and notify when the proxy is read.
template <class Object>
class TConstCaptureValueMTProxy : public CCaptureEvents, public virtual TIConstCaptureObjectProxy<Object> {
public:
    using Value = typename Object::ValueType;

    /// All are borrowed and outlive the proxy; only the destination invoker may be null.
    TConstCaptureValueMTProxy(Object* source, System::IThreadInvoker* destinationInvoker,
                              System::IThreadInvoker* sourceInvoker);
    ~TConstCaptureValueMTProxy() override;

    /// A text or an object is valid until the next update.
    Value GetValue() const override;
    /// The source's own record, read on the calling thread.
    const typename Object::InfoType& GetInfo() const override { return m_source->GetInfo(); }
    bool IsCaptured() const override;

    void UpdateValue() override { TakeOverValue(); }
    void EnableUpdate(bool enable) override;

protected:
    void WriteValue(Core::TIValue<Value>& source, Value value);
    void WriteGesture(Core::ICapture& source, bool captured);

private:
    using Storage = Core::TValueStorage<Value>;
    /// A copy of a value that never changes while it is shared, so threads can share it.
    using Snapshot = std::shared_ptr<const Storage>;

    /// A snapshot of the value, in the memory of a spare one where there is one.
    Snapshot MakeSnapshot(Value value) const;
    /// Keeps an object's snapshot that nobody holds any more for the next change. Call with the state locked.
    void KeepSpare(Snapshot& snapshot) const;
    bool RunOnSourceThread(const std::function<void()>& function);
    void ConnectToSource();
    void OnSourceValueChanged();
    void OnSourceGesture(bool captured);
    void TakeOverValue() const;
    void SyncCaptureState() const;
    void OnQueuedUpdate() { TakeOverValue(); }
    void OnQueuedGesture() { SyncCaptureState(); }

    Object* m_source;
    System::IThreadInvoker* m_sourceInvoker;
    bool m_pullMode;

    mutable System::CCriticalSection m_updateLock;
    bool m_updateEnabled = true;

    /// Guards what follows, and the gesture flag. Only the destination thread replaces the current value.
    mutable std::mutex m_stateMutex;
    mutable Snapshot m_current;
    mutable Snapshot m_pending;
    mutable bool m_updateQueued = false;
    mutable std::shared_ptr<Storage> m_spare;
    bool m_sourceCaptured = false;

    System::TAsyncCommand<TConstCaptureValueMTProxy> m_queueUpdate;
    System::TAsyncCommand<TConstCaptureValueMTProxy> m_queueGesture;
    CCaptureListener m_sourceListener;
};

/// Writes and gestures show at once and wait until the source thread has made them. When the source keeps another
/// value than the written one, the next update brings that over.
template <class Object>
class TCaptureValueMTProxy : public TConstCaptureValueMTProxy<typename Object::ConstInterface>,
                             public virtual TICaptureObjectProxy<typename Object::ConstInterface> {
public:
    TCaptureValueMTProxy(Object* source, System::IThreadInvoker* destinationInvoker,
                         System::IThreadInvoker* sourceInvoker)
        : TConstCaptureValueMTProxy<typename Object::ConstInterface>(source, destinationInvoker, sourceInvoker),
          m_writableSource(source) {}

    void SetValue(typename Object::ValueType value) override { this->WriteValue(*m_writableSource, value); }
    void Capture() override { this->WriteGesture(*m_writableSource, true); }
    void Release() override { this->WriteGesture(*m_writableSource, false); }

private:
    Object* m_writableSource;
};

/// The same templates serve curves, surfaces and custom properties. These are cloned and never compared, so every
/// change of the source notifies, and a write notifies only when the source's answer arrives.
template <class Object>
using TConstObjectMTProxy = TConstCaptureValueMTProxy<Object>;
template <class Object>
using TObjectMTProxy = TCaptureValueMTProxy<Object>;

} // namespace Quarx::DataModel
