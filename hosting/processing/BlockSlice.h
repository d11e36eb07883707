#pragma once

#include "audio/midi/MIDIEvent.h"
#include "foundation/core/Numbers.h"
#include "hosting/processing/MIDIOutput.h"

#include <algorithm>

namespace Quarx::Audio::PluginHost {

/// The frames of a block that a plug-in renders in one call.
struct BlockSlice {
    /// Calls `visit(event, offset)` for those of the block's first `limit` events that fall into the slice, with
    /// offsets from its start. Events before the block belong to its first slice, those after it to its last.
    template <class Visitor>
    void ForEachEvent(const MIDI::IConstMIDIEvents* events, Visitor visit, int limit = kMaxMIDIEvents) const {
        const int count = events ? std::min(events->GetCount(), limit) : 0;
        for (int index = 0; index < count; ++index) {
            const MIDI::IConstMIDIEvent& event = (*events)[index];
            const int time = Core::SaturateToInt(event.GetTime());
            if ((time >= start || start == 0) && (time < start + frames || isLast))
                visit(event, time - start);
        }
    }

    int start = 0;
    int frames = 0;
    bool isLast = true;
};

} // namespace Quarx::Audio::PluginHost
