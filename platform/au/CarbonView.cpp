/*
 * Hands a request for a unit's editor view to the implementation behind a component instance, and
 * wraps a few window and view calls in null checks. Bad arguments are answered with a status code
 * or null before the unit or a view is called.
 */
#include "platform/au/CarbonView.h"

#include "platform/system/ForeignCall.h"
#include "platform/ui/Window.h"

namespace Quarx::Platform::AU {

OSStatus AudioUnitCarbonViewCreate(ComponentInstance view, AudioUnit unit, WindowRef window, HIViewRef parent,
                                   const Float32Point* location, const Float32Point* size, ControlRef* control) {
    IAudioUnitImplementation* implementation = GetImplementation(view);
    if (!implementation)
        return badComponentInstance;
    // The window is not checked here and reaches the unit as given. On these early returns the
    // caller's control keeps its old value.
    if (!unit || !parent || !location || !size || !control)
        return paramErr;
    *control = nullptr;
    // kUnitThrewErr is the fallback result for the foreign call, which tells a failed call apart
    // from a status that the unit returned itself.
    const OSStatus status =
        CallForeign({GetMethodTable(implementation), nullptr, "CreateCarbonView"}, OSStatus{kUnitThrewErr},
                    [&] { return implementation->CreateCarbonView(unit, window, parent, *location, *size, control); });
    // A view that the unit left behind half made is not handed on.
    if (status == kUnitThrewErr)
        *control = nullptr;
    return status;
}

HIViewRef HIViewGetRoot(WindowRef window) {
    return window ? window->GetContentView() : nullptr;
}

OSStatus HIViewGetFrame(HIViewRef view, UIRect* frame) {
    if (!view || !frame)
        return paramErr;
    *frame = view->GetFrame();
    return noErr;
}

OSStatus HIViewSetVisible(HIViewRef view, bool visible) {
    if (!view)
        return paramErr;
    view->SetHidden(!visible);
    return noErr;
}

} // namespace Quarx::Platform::AU
