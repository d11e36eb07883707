#pragma once

#include "host-app/HostError.h"
#include "host-app/Transport.h"
#include "platform/host/HostLibrary.h"
#include "platform/host/IDTable.h"

#include <functional>

namespace Quarx::HostApp {

class CProcessLink;

struct SHostSettings {
    /// In Hz: the session's rate, which `CPlugIn::SetSampleRate` changes.
    int32_t sampleRate = 44100;

    /// The longest block. With 0 the engine cannot tell, and every block has `kFixedBlockFrames` frames.
    int32_t bufferFrames = 512;

    /// The highest version of the MIDI interface on offer; 0 for none.
    int32_t midiVersion = kMaxMIDIVersion;

    /// The most packets that an instance gets in one block.
    int32_t midiBufferSize = 8192;

    /// Without requests there is no automation, and no typing into controls.
    bool takesRequests = true;
    bool hasGUI = true;
};

/// The host as plug-ins see it. A program has one at a time, which outlives its plug-ins.
class CHost {
public:
    /// Throws `CHostError` while another exists.
    explicit CHost(const SHostSettings& settings = {});
    ~CHost();
    CHost(const CHost&) = delete;
    CHost& operator=(const CHost&) = delete;

    const SHostSettings& GetSettings() const { return m_settings; }
    /// Inline, as every block is checked against it.
    int32_t GetMaxBlockFrames() const {
        return m_settings.bufferFrames > 0 ? m_settings.bufferFrames : kFixedBlockFrames;
    }
    STransport& GetTransport() { return m_transport; }

    /// [main] The rate of the session and of its transport, in Hz; the plug-ins are told by `CPlugIn::SetSampleRate`.
    void SetSampleRate(int32_t rate);

    /// Runs whenever a plug-in that tracks the mouse lets the program process its events.
    void SetEventPump(std::function<void()> pump) { m_eventPump = std::move(pump); }

    /// The processes of all plug-ins, by connection id.
    TIDTable<CProcessLink>& GetLinks() { return m_links; }

private:
    static const SHostLibrary kLibrary;

    SHostSettings m_settings;
    STransport m_transport;
    std::function<void()> m_eventPump;
    TIDTable<CProcessLink> m_links;
};

} // namespace Quarx::HostApp
