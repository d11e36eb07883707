#pragma once

#include "audio/control/MIDICCSetting.h"
#include "foundation/core/Collection.h"

namespace Quarx::Audio::Plugin {

/// One setting for each parameter of a direction, in the order of the parameters.
using IConstMIDICCSettings = Containers::IConstVector<IMIDICCSetting>;
using IMIDICCSettings = Containers::IVector<IMIDICCSetting>;

/// A private list. Resizing may move its settings, which then lose their listeners.
using CMIDICCSettings = CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting>;

/// Copies as many settings as both lists have through the destination's setters, so each changed field notifies.
void CopyMIDICCSettings(const IConstMIDICCSettings& source, IMIDICCSettings& destination);

/// Makes the list equal to the source, in length too, and notifies nobody.
void AssignMIDICCSettings(CMIDICCSettings& list, const IConstMIDICCSettings& source);

} // namespace Quarx::Audio::Plugin
