#pragma once

#include "foundation/system/CriticalSection.h"
#include "hosting/HostingBounds.h"
#include "hosting/processing/BufferMIDITarget.h"

namespace Quarx::Audio::PluginHost {

/// [any] Takes what a hosted plug-in sends, at any time. Events go to the target of the running block;
/// while there is none they wait for the next. The lock is never held while the plug-in renders.
class CMIDIOutput {
public:
    /// Spans one block, whose target may be null.
    class [[nodiscard]] CBlockScope {
    public:
        CBlockScope(CMIDIOutput& output, MIDI::IMIDITarget* target) : m_output(output) { output.SetTarget(target); }
        ~CBlockScope() { m_output.SetTarget(nullptr); }
        CBlockScope(const CBlockScope&) = delete;
        CBlockScope& operator=(const CBlockScope&) = delete;

    private:
        CMIDIOutput& m_output;
    };

    /// The frame of the block from which the plug-in counts its times, for the rest of the block.
    void SetSliceStart(int frame);
    /// Answers whether the event was accepted.
    bool Send(MIDI::CMIDIEvent event);

private:
    void SetTarget(MIDI::IMIDITarget* target);

    System::CCriticalSection m_lock;
    MIDI::IMIDITarget* m_target = nullptr;
    int m_sliceStart = 0;
    MIDI::CBufferMIDITarget m_waiting{kMaxMIDIEvents};
};

} // namespace Quarx::Audio::PluginHost
