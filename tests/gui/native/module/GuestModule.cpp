// Stands for a plug-in: a module with a copy of the toolkit, which is unloaded without having tidied up.

#include "gui/CustomWidget.h"
#include "gui/WidgetAdapter.h"
#include "gui/WindowAdapter.h"

#include "foundation/system/ThreadInvoker.h"
#include "foundation/system/TimerProvider.h"
#include "platform/ui/Window.h"

using namespace Quarx;

/// Adopts the host's window and content view, puts a widget in, and leaves a timer and a command that would count.
extern "C" [[gnu::visibility("default")]] void MoveIn(Platform::CWindow* hostWindow, int* counter) {
    static Core::CLambdaCommand count([counter] { ++*counter; });
    static GUI::CIsolationWidget widget;
    GUI::IWindow* window = GUI::GetOrCreateWindowAdapter(hostWindow);
    widget.CreateForWidget(*window->GetContentWidget());
    window->GetTimerProvider().SetTimer(1, &count);
    window->GetThreadInvoker().Invoke(&count, false);
}
