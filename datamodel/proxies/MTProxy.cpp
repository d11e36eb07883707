/*
 * Shows a value that lives on one thread to readers on another. On the source's side each change
 * becomes a snapshot in `m_pending` and an update is queued; `TakeOverValue` moves it to
 * `m_current` and notifies. Without a destination invoker the proxy is in pull mode, and reads do
 * the takeover themselves. `m_stateMutex` is released before events fire, whereas `m_updateLock`
 * is held through the whole takeover.
 */
#include "datamodel/proxies/MTProxy.h"

#include "datamodel/Helpers.h"

namespace Quarx::DataModel {

namespace {

bool IsSameValue(double first, double second) {
    return !Differs(first, second);
}

bool IsSameValue(const char* first, const char* second) {
    return Core::SafeStrEqual(first, second);
}

// Objects are not compared, so every report of one passes as a change.
bool IsSameValue(const Serialization::ITypeSerializable&, const Serialization::ITypeSerializable&) {
    return false;
}

} // namespace

template <class Object>
TConstCaptureValueMTProxy<Object>::TConstCaptureValueMTProxy(Object* source, System::IThreadInvoker* destinationInvoker,
                                                             System::IThreadInvoker* sourceInvoker)
    : m_source(source), m_sourceInvoker(sourceInvoker), m_pullMode(destinationInvoker == nullptr),
      m_queueUpdate(this, &TConstCaptureValueMTProxy::OnQueuedUpdate, destinationInvoker),
      m_queueGesture(this, &TConstCaptureValueMTProxy::OnQueuedGesture, destinationInvoker),
      m_sourceListener([this] { OnSourceValueChanged(); }, [this](bool captured) { OnSourceGesture(captured); }) {
    // A source whose thread has stopped cannot change meanwhile, so it is safe to read from here.
    if (!RunOnSourceThread([this] { ConnectToSource(); }))
        ConnectToSource();
}

template <class Object>
TConstCaptureValueMTProxy<Object>::~TConstCaptureValueMTProxy() {
    // Waits until listening has ended on the source's thread, so that no callback there meets
    // members already destroyed.
    RunOnSourceThread([this] { m_sourceListener.Stop(); });
}

template <class Object>
auto TConstCaptureValueMTProxy<Object>::GetValue() const -> Value {
    // A read in pull mode can therefore fire the value-changed event on the reader's thread before
    // it returns.
    if (m_pullMode)
        TakeOverValue();
    return m_current->Get();
}

template <class Object>
bool TConstCaptureValueMTProxy<Object>::IsCaptured() const {
    if (m_pullMode)
        SyncCaptureState();
    return CCaptureEvents::IsCaptured();
}

template <class Object>
void TConstCaptureValueMTProxy<Object>::EnableUpdate(bool enable) {
    const Core::CAutoLock lock(m_updateLock);
    m_updateEnabled = enable;
}

template <class Object>
void TConstCaptureValueMTProxy<Object>::WriteValue(Core::TIValue<Value>& source, Value value) {
    constexpr bool kComparable = !std::is_reference_v<Value>;
    // Copied first, because `value` may refer to the object in `m_current`, which is replaced
    // below.
    const Snapshot written = MakeSnapshot(value);
    const bool changed = !IsSameValue(written->Get(), m_current->Get());
    if (changed) {
        // Shown before the source is set: the source's report of the same number or text then
        // compares equal and is dropped, together with any older pending value.
        const std::lock_guard lock(m_stateMutex);
        m_current = written;
    }
    // Suppose the source holds its upper limit 1 and 3 is written. The proxy shows 3, the source
    // stays at 1 in silence, and the explicit call finds the difference and queues 1 as the
    // correction.
    RunOnSourceThread([&] {
        source.SetValue(written->Get());
        // A source that clamps to the value that it already holds reports nothing.
        if (kComparable)
            OnSourceValueChanged();
    });
    // For an object the source's own notification brings the event, through a takeover.
    if (changed && kComparable)
        NotifyValueChanged();
}

template <class Object>
void TConstCaptureValueMTProxy<Object>::WriteGesture(Core::ICapture& source, bool captured) {
    std::unique_lock lock(m_stateMutex);
    // Stored before the source is told, so `OnSourceGesture` finds the state already shown and
    // queues nothing.
    const bool changed = StoreCaptured(captured);
    lock.unlock();
    RunOnSourceThread([&] { ForwardGesture(source, captured); });
    if (changed)
        NotifyGesture(captured);
}

template <class Object>
auto TConstCaptureValueMTProxy<Object>::MakeSnapshot(Value value) const -> Snapshot {
    std::unique_lock lock(m_stateMutex);
    // Taking the spare under the lock leaves `m_spare` empty, so two threads cannot fill the same
    // storage.
    std::shared_ptr<Storage> snapshot = std::move(m_spare);
    lock.unlock();
    if (!snapshot)
        snapshot = std::make_shared<Storage>();
    if constexpr (std::is_pointer_v<Value>)
        value = TextOrEmpty(value);
    snapshot->Set(value);
    return snapshot;
}

// Call with `m_stateMutex` held, since `MakeSnapshot` takes the spare under it.
template <class Object>
void TConstCaptureValueMTProxy<Object>::KeepSpare(Snapshot& snapshot) const {
    // Only an object is worth keeping, since it takes a like one in place; nobody else can come to hold it meanwhile.
    if constexpr (std::is_reference_v<Value>) {
        if (snapshot && snapshot.use_count() == 1)
            m_spare = std::const_pointer_cast<Storage>(std::move(snapshot));
    }
}

template <class Object>
bool TConstCaptureValueMTProxy<Object>::RunOnSourceThread(const std::function<void()>& function) {
    // Callers pass lambdas that capture locals by reference, which works only because this waits.
    return m_sourceInvoker->InvokeAndWait(new Core::CLambdaCommand(function), true);
}

template <class Object>
void TConstCaptureValueMTProxy<Object>::ConnectToSource() {
    m_current = MakeSnapshot(m_source->GetValue());
    m_sourceCaptured = m_source->IsCaptured();
    StoreCaptured(m_sourceCaptured);
    // Comes last, since `OnSourceValueChanged` compares with `m_current`, which must exist by
    // then.
    m_sourceListener.Listen(m_source);
}

template <class Object>
void TConstCaptureValueMTProxy<Object>::OnSourceValueChanged() {
    Snapshot latest = MakeSnapshot(m_source->GetValue());
    std::unique_lock lock(m_stateMutex);
    if (IsSameValue(latest->Get(), m_current->Get())) {
        // If 1 is shown and the source goes to 2 and back to 1 before a takeover, the pending 2 is
        // dropped and the queued update finds nothing.
        m_pending.reset();
        return;
    }
    // A pending value that was never taken over ends up in `latest` and may become the spare; only
    // the newest is shown.
    m_pending.swap(latest);
    KeepSpare(latest);
    // One queued update serves all changes until a takeover clears the flag.
    const bool alreadyQueued = std::exchange(m_updateQueued, true);
    lock.unlock();
    if (!alreadyQueued)
        m_queueUpdate.Execute();
}

template <class Object>
void TConstCaptureValueMTProxy<Object>::OnSourceGesture(bool captured) {
    std::unique_lock lock(m_stateMutex);
    m_sourceCaptured = captured;
    const bool shown = CCaptureEvents::IsCaptured() == captured;
    lock.unlock();
    if (!shown)
        m_queueGesture.Execute();
}

template <class Object>
void TConstCaptureValueMTProxy<Object>::TakeOverValue() const {
    const Core::CAutoLock updateLock(m_updateLock);
    std::unique_lock lock(m_stateMutex);
    // Cleared even while updates are disabled, so a later change can queue again. The pending
    // value waits for a takeover after enabling.
    m_updateQueued = false;
    if (!m_updateEnabled || !m_pending)
        return;
    Snapshot previous = std::exchange(m_current, std::move(m_pending));
    lock.unlock();
    NotifyValueChanged();
    // The observers have been told, so the value before may take the next one.
    lock.lock();
    KeepSpare(previous);
}

template <class Object>
void TConstCaptureValueMTProxy<Object>::SyncCaptureState() const {
    std::unique_lock lock(m_stateMutex);
    // Only the latest state counts: a capture and release that both come before this call fire no
    // event.
    const bool captured = m_sourceCaptured;
    const bool changed = StoreCaptured(captured);
    lock.unlock();
    if (changed)
        NotifyGesture(captured);
}

template class TConstCaptureValueMTProxy<IConstCaptureParam>;
template class TConstCaptureValueMTProxy<IConstCaptureString>;
template class TConstCaptureValueMTProxy<IConstCaptureCurve>;
template class TConstCaptureValueMTProxy<IConstCaptureSurface>;
template class TConstCaptureValueMTProxy<IConstCaptureCustomProperty>;

} // namespace Quarx::DataModel
