#pragma once

#include "platform/au/AudioUnit.h"
#include "platform/ui/Geometry.h"

namespace Quarx::Platform {
class CWindow;
} // namespace Quarx::Platform

// [main] Editors of units that need a window of their own, which the host lays over its view.
namespace Quarx::Platform::AU {

using WindowRef = CWindow*;
using HIViewRef = CView*;
using ControlRef = CView*;

/// Has the view component make a view for the unit inside the parent.
OSStatus AudioUnitCarbonViewCreate(ComponentInstance view, AudioUnit unit, WindowRef window, HIViewRef parent,
                                   const Float32Point* location, const Float32Point* size, ControlRef* control);

/// The window's content view; null without one.
HIViewRef HIViewGetRoot(WindowRef window);
OSStatus HIViewGetFrame(HIViewRef view, UIRect* frame);
OSStatus HIViewSetVisible(HIViewRef view, bool visible);

} // namespace Quarx::Platform::AU
