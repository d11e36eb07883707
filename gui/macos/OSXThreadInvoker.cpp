#include "gui/macos/OSXThreadInvoker.h"

#include "foundation/core/Ownership.h"
#include "gui/macos/ObjCRuntime.h"
#include "platform/ui/RunLoop.h"

#include <future>
#include <optional>
#include <thread>

namespace Quarx::GUI {
namespace {

using Platform::CObject;
using Platform::CRunLoop;
using Platform::TRef;

constexpr Platform::PlainMessage kOnCallback{"OnCallback"};
constexpr char kRecordVariable[] = "ObjCCallbackClass_callbackData";

/// Guards the way from a callback object to its record, which is all that a delivery has to go by.
constinit std::mutex recordLinkLock;

} // namespace

/// The execution lock is held while a command runs, and is taken before the set lock, which guards the rest.
struct COSXThreadInvoker::State {
    std::recursive_mutex executionLock;
    std::mutex setLock;
    std::map<const CallbackStruct*, std::unique_ptr<CallbackStruct>> pending;
    TRef<CRunLoop> target;
    /// The thread that runs a command, under the set lock.
    std::optional<std::thread::id> runner;
};

/// One invocation. The run loop holds only its callback object, which the record's end disarms.
struct COSXThreadInvoker::CallbackStruct {
    CallbackStruct(std::shared_ptr<State> invokerState, Core::ICommand* commandToRun, bool owned)
        : command(commandToRun, owned), state(std::move(invokerState)),
          callback(
              ObjCRuntime::CreateHelperObject("COSXThreadInvoker_ObjCCallback", kRecordVariable, this, SetUpClass)) {}

    ~CallbackStruct() {
        if (const std::lock_guard lock(recordLinkLock); callback)
            callback->SetVariable(kRecordVariable, nullptr);
        command.Reset();
        outcome.set_value(hasRun);
    }

    static void SetUpClass(NativeClassHandle callbackClass) {
        ObjCRuntime::AddObjCMethodNoArgs(callbackClass, kOnCallback, RunCallback);
    }

    static std::pair<const CallbackStruct*, std::shared_ptr<State>> Find(CObject* callback) {
        const std::lock_guard lock(recordLinkLock);
        const auto* record = ObjCRuntime::GetVariable<CallbackStruct>(callback, kRecordVariable);
        return {record, record ? record->state : nullptr};
    }

    static void RunCallback(CObject* callback, NativeSelector) {
        const std::shared_ptr<State> state = Find(callback).second;
        if (!state)
            return;
        const std::lock_guard execution(state->executionLock);
        // Found anew, because it may have been cancelled while this thread waited for the lock; under the set lock, so
        // that a record which is cancelled meanwhile is not freed, and its address given to another, before the
        // look-up.
        std::unique_lock set(state->setLock);
        auto entry = state->pending.extract(Find(callback).first);
        if (!entry)
            return;
        // A command that waits for one posted on its own thread runs it at once, inside itself.
        const auto outer = std::exchange(state->runner, std::this_thread::get_id());
        set.unlock();
        entry.mapped()->hasRun = true;
        if (entry.mapped()->command)
            entry.mapped()->command->Execute();
        entry = {};
        set.lock();
        state->runner = outer;
    }

    Core::TOwnership<Core::ICommand> command;
    std::shared_ptr<State> state;
    TRef<CObject> callback;
    std::promise<bool> outcome;
    bool hasRun = false;
};

COSXThreadInvoker::COSXThreadInvoker(CRunLoop* thread) : m_state(std::make_shared<State>()) {
    m_state->target = thread;
}

COSXThreadInvoker::~COSXThreadInvoker() {
    SetTargetThread(nullptr);
    CancelAll();
}

bool COSXThreadInvoker::InvokeAndWait(Core::ICommand* command, bool owned) {
    return Post(command, owned, true);
}

bool COSXThreadInvoker::Invoke(Core::ICommand* command, bool owned) {
    return Post(command, owned, false);
}

bool COSXThreadInvoker::Post(Core::ICommand* command, bool owned, bool wait) {
    const std::shared_ptr<State> state = m_state;
    auto record = std::make_unique<CallbackStruct>(state, command, owned);
    const TRef<CObject> callback = record->callback;
    std::future<bool> outcome = record->outcome.get_future();

    std::unique_lock set(state->setLock);
    const TRef<CRunLoop> target = state->target;
    if (!target || !callback)
        return false;
    const CallbackStruct* key = record.get();
    state->pending.emplace(key, std::move(record));
    set.unlock();

    if (wait && target->IsCurrent())
        kOnCallback.Send(callback.Get());
    else
        target->Perform(*callback, kOnCallback);
    return !wait || outcome.get();
}

bool COSXThreadInvoker::IsInvokerThread() const {
    return GetTargetThread() == CRunLoop::GetCurrent();
}

void COSXThreadInvoker::SetTargetThread(CRunLoop* thread) {
    const std::lock_guard set(m_state->setLock);
    m_state->target = thread;
}

CRunLoop* COSXThreadInvoker::GetTargetThread() const {
    const std::lock_guard set(m_state->setLock);
    return m_state->target.Get();
}

// Only a command that another thread runs is waited for, so that a command on the caller's own thread, which may hold
// locks of its own, never stands between the caller and the execution lock.
void COSXThreadInvoker::CancelAll() {
    const std::shared_ptr<State> state = m_state;
    std::unique_lock set(state->setLock);
    auto cancelled = std::exchange(state->pending, {});
    const bool runsElsewhere = state->runner && state->runner != std::this_thread::get_id();
    set.unlock();
    // The destructor of an owned command may post again.
    cancelled.clear();
    if (runsElsewhere) {
        // Lasts until that command has ended.
        const std::lock_guard execution(state->executionLock);
    }
}

} // namespace Quarx::GUI
