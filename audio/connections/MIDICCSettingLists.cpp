/*
 * Copies controller settings between lists in two ways: through the setters for a list that others
 * listen to, or straight into the fields for a private one.
 */
#include "audio/connections/MIDICCSettingLists.h"

#include <algorithm>

namespace Quarx::Audio::Plugin {

void CopyMIDICCSettings(const IConstMIDICCSettings& source, IMIDICCSettings& destination) {
    // With 5 settings in the source and 3 in the destination, the first 3 are copied; in the
    // opposite case the destination's last 2 stay as they were.
    const int count = std::min(source.GetCount(), destination.GetCount());
    for (int index = 0; index < count; ++index) {
        const IMIDICCSetting& from = source[index];
        IMIDICCSetting& to = destination[index];
        to.SetType(from.GetType());
        to.SetChannel(from.GetChannel());
        to.SetMIDIEnabled(from.IsMIDIEnabled());
        to.SetAutomationEnabled(from.IsAutomationEnabled());
        to.SetNumber(from.GetNumber());
        to.SetCurve(from.GetCurve());
        to.SetMax(from.GetMax());
        to.SetMin(from.GetMin());
    }
}

// `CopyFrom` takes the concrete class, so each setting is first turned into a temporary one.
void AssignMIDICCSettings(CMIDICCSettings& list, const IConstMIDICCSettings& source) {
    list.Resize(source.GetCount());
    for (int index = 0; index < source.GetCount(); ++index)
        list[index].CopyFrom(CMIDICCSetting(source[index]));
}

} // namespace Quarx::Audio::Plugin
