/*
 * Ties one process to the host: it is registered among the host's links while it lives, passes
 * requests on to the listener and the plug-in, and holds the process's MIDI router. Each change to
 * the callback, the words or the router ends in `NoteRoad`, which brings the copy of the render
 * road up to date.
 */
#include "host-app/ProcessLink.h"

#include "host-app/PlugIn.h"

namespace Quarx::HostApp {

CProcessLink::CProcessLink(CPlugIn& plugIn, SProcessSpecifier process)
    : m_plugIn(plugIn), m_host(plugIn.GetHost()), m_process(process) {
    m_renderInfo.midiBufferSize = m_host.GetSettings().midiBufferSize;
    m_id = m_host.GetLinks().Add(this);
}

CProcessLink::~CProcessLink() {
    m_host.GetLinks().Remove(m_id);
}

bool CProcessLink::Serves(const CPlugIn& plugIn, SProcessSpecifier process) const {
    return &plugIn == &m_plugIn && process.type == m_process.type && process.process == m_process.process;
}

int32_t CProcessLink::GetConnectionID() const {
    return m_host.GetSettings().takesRequests ? m_id : 0;
}

Result CProcessLink::Receive(const SHostRequest& request) {
    // The listener hears a request before it takes effect, so a control still has its old value
    // then.
    if (m_listener)
        m_listener(request);
    if (request.code == SHostRequest::kReply)
        m_lastReply = request.value;
    if (request.code == SHostRequest::kSetValue && request.subject == SHostRequest::kControl)
        return m_plugIn.Call<EntrySetControlValue>(m_process.type, m_process.process, request.control, request.value);
    return kNoError;
}

bool CProcessLink::TakeControlRequest(SControlRequest* request) {
    if (m_controlRequests.empty())
        return false;
    *request = m_controlRequests.front();
    m_controlRequests.pop_front();
    return true;
}

void CProcessLink::Activate(const SHostPlugInDescription& description, IEnginePlugIn& plugIn, RenderProc callback) {
    m_description = description;
    m_enginePlugIn = &plugIn;
    m_road.callback = callback;
    m_road.words = plugIn.GetWords();
    NoteRoad();
}

void CProcessLink::Deactivate() {
    m_enginePlugIn = nullptr;
    m_road.callback = nullptr;
    m_road.words = nullptr;
    NoteRoad();
}

int16_t CProcessLink::RequestMIDIInterface(int32_t version, void* client, IHostMIDI** midi) {
    if (version > m_host.GetSettings().midiVersion)
        return kErrorMIDIRefused;
    // A repeated request gets the router that exists, with its nodes.
    if (!m_midi)
        m_midi = std::make_unique<CMIDIRouter>(m_host, client);
    NoteRoad();
    *midi = m_midi.get();
    return kNoError;
}

int16_t CProcessLink::ReleaseMIDIInterface() {
    // Must be read before the reset, which leaves the pointer null either way.
    const bool wasOpen = m_midi != nullptr;
    m_midi.reset();
    // Without this the road would still lead to the deleted router.
    NoteRoad();
    return wasOpen ? kNoError : kErrorMIDIRefused;
}

} // namespace Quarx::HostApp
