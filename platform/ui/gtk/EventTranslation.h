#pragma once

#include "platform/ui/Event.h"

namespace Quarx::Platform {

/// The record of a button, motion, crossing or scroll event; null for one that views do not hear of.
/// Counts clicks, so each event must pass exactly once.
TRef<CEvent> TranslatePointerEvent(const _GdkEvent& event, double windowHeight);

/// The record of a key press or release. A modifier key gives a change of flags.
TRef<CEvent> TranslateKeyEvent(const _GdkEvent& event);

} // namespace Quarx::Platform
