#pragma once

#include "host-app/MIDIRouter.h"

#include <deque>

namespace Quarx::HostApp {

class CPlugIn;

/// The host's end of one process: the engine that renders it, its requests and its MIDI. The process owns it.
class CProcessLink final : public IProcessLink {
public:
    /// Called on the thread that sends the request, which may be the audio thread.
    using RequestListener = std::function<void(const SHostRequest&)>;

    CProcessLink(CPlugIn& plugIn, SProcessSpecifier process);
    ~CProcessLink() override;

    bool Serves(const CPlugIn& plugIn, SProcessSpecifier process) const;

    /// Null unless the process has its host-side plug-in object.
    const SHostPlugInDescription* GetDescription() const { return m_enginePlugIn ? &m_description : nullptr; }

    /// Null while the process has no MIDI.
    CMIDIRouter* GetMIDI() const { return m_midi.get(); }

    /// Not while the process renders.
    void SetRequestListener(RequestListener listener) { m_listener = std::move(listener); }
    Result Receive(const SHostRequest& request);

    /// The process serves it when it is next idle.
    void PostControlRequest(const SControlRequest& request) { m_controlRequests.push_back(request); }
    bool HasControlRequests() const { return !m_controlRequests.empty(); }

    /// The result of the control request served last.
    Result GetLastReply() const { return m_lastReply; }

    /// The addresses that a block reaches through the link, which the host's instance keeps on its own line, so that a
    /// block can ask for their lines along with the link's instead of after it.
    struct SRenderAhead {
        const void* words = nullptr;
        const void* midi = nullptr;
    };

    /// Keeps `ahead`, which may be null, up to date whenever the words or the MIDI change. Not while the process renders.
    void SetRenderAhead(SRenderAhead* ahead) {
        m_ahead = ahead;
        NoteRenderAhead();
    }

    /// False for a process that the engine cannot render. Audio thread. Inline, as it is the road of every block.
    bool Render(int32_t frames) {
        if (!m_callback)
            return false;
        m_renderInfo.frames = frames;
        if (m_midi)
            m_midi->BeginBlock();
        m_callback(m_words, &m_renderInfo);
        if (m_midi)
            m_midi->EndBlock();
        m_renderInfo.blockStart = static_cast<int32_t>(int64_t{m_renderInfo.blockStart} + frames);
        return true;
    }

    uint32_t GetFlags() const override { return m_flags; }
    int32_t GetConnectionID() const override;
    bool TakeControlRequest(SControlRequest* request) override;
    void Activate(const SHostPlugInDescription& description, IEnginePlugIn& plugIn, RenderProc callback) override;
    void Deactivate() override;
    int16_t RequestMIDIInterface(int32_t version, void* client, IHostMIDI** midi) override;
    int16_t ReleaseMIDIInterface() override;

private:
    void NoteRenderAhead() {
        if (m_ahead)
            *m_ahead = {m_words, m_midi.get()};
    }

    // What a block reads comes first: the render information, whose words that a block reads end it, then the call.
    SRenderInfo m_renderInfo;
    RenderProc m_callback = nullptr;
    void* const* m_words = nullptr;
    std::unique_ptr<CMIDIRouter> m_midi;
    CPlugIn& m_plugIn;
    CHost& m_host;
    const SProcessSpecifier m_process;
    int32_t m_id = 0;
    uint32_t m_flags = 0;
    SHostPlugInDescription m_description;
    IEnginePlugIn* m_enginePlugIn = nullptr;
    RequestListener m_listener;
    std::deque<SControlRequest> m_controlRequests;
    Result m_lastReply = kNoError;
    SRenderAhead* m_ahead = nullptr;
};

} // namespace Quarx::HostApp
