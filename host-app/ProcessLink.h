#pragma once

#include "host-app/MIDIRouter.h"

#include <deque>

namespace Quarx::HostApp {

class CPlugIn;

/// The host's end of one process: the engine that renders it, its requests and its MIDI. The process owns it.
class CProcessLink final : public IProcessLink {
public:
    /// [any] Runs on the thread that sends the request.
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

    /// What a block calls and reaches through the link. The host's instance keeps a copy on its own line, so that a
    /// block learns them and asks for their lines along with the link's, instead of after it.
    struct SRenderRoad {
        RenderProc callback = nullptr;
        void* const* words = nullptr;
        CMIDIRouter* midi = nullptr;
    };

    /// Keeps `copy`, which may be null, up to date whenever the road changes. Not while the process renders.
    void SetRoadCopy(SRenderRoad* copy) {
        m_roadCopy = copy;
        NoteRoad();
    }

    /// [audio] False for a process that the engine cannot render.
    bool Render(int32_t frames) { return Render(frames, m_road); }
    /// The same, along the copy that `SetRoadCopy` keeps. Inline, as it is the road of every block.
    bool Render(int32_t frames, const SRenderRoad& road) {
        if (!road.callback)
            return false;
        m_renderInfo.frames = frames;
        if (road.midi)
            road.midi->BeginBlock();
        road.callback(road.words, &m_renderInfo);
        if (road.midi)
            road.midi->EndBlock();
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
    void NoteRoad() {
        m_road.midi = m_midi.get();
        if (m_roadCopy)
            *m_roadCopy = m_road;
    }

    // What a block reads comes first: the render information, whose words that a block reads end it, then the road.
    SRenderInfo m_renderInfo;
    SRenderRoad m_road;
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
    SRenderRoad* m_roadCopy = nullptr;
};

} // namespace Quarx::HostApp
