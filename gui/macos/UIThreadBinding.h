#pragma once

#include "gui/macos/OSXThreadInvoker.h"
#include "gui/macos/OSXTimerProvider.h"

namespace Quarx::GUI {

/// The timers and the invoker of a widget or window, which work for as long as its native object exists.
struct UIThreadBinding {
    void BindToCurrentThread() {
        invoker.SetTargetThread(Platform::CRunLoop::GetCurrent());
        timers.SetRunLoop(Platform::CRunLoop::GetCurrent());
    }

    /// Pending commands are dropped; timers resume with the next binding.
    void Unbind() {
        invoker.SetTargetThread(nullptr);
        invoker.CancelAll();
        timers.SetRunLoop(nullptr);
    }

    COSXTimerProvider timers;
    COSXThreadInvoker invoker;
};

} // namespace Quarx::GUI
