/*
 * Runs one instance of a plug-in type, from its creation through audio, controls, state and view
 * to its deletion. Most work goes through the plug-in's entry points, whose failures become
 * CHostError; audio blocks, MIDI and control requests go through the CProcessLink found during
 * construction. Render only swaps buffer pointers in connections that the plug-in received
 * beforehand. View calls need AttachView first, and the destructor detaches a view that is still
 * open.
 */
#include "host-app/Instance.h"

#include <strings.h>

namespace Quarx::HostApp {
namespace {

constexpr int32_t kMaxValueTextLength = 99;

// Searched right after EntryCreateProcess, by which time the plug-in must have linked the new
// instance to the host.
CProcessLink& FindLink(CPlugIn& plugIn, SProcessSpecifier process) {
    for (CProcessLink* link : plugIn.GetHost().GetLinks().GetAll()) {
        if (link->Serves(plugIn, process))
            return *link;
    }
    throw CHostError("the instance did not link to the host", kErrorNoSuchProcess);
}

template <class Sample>
void BindBuffers(std::span<SAudioConnection> connections, std::span<Sample* const> buffers) {
    // Connections without a buffer get null: three connections and two buffers leave the third
    // null. Surplus buffers are ignored. The cast is there because inputs and outputs share one
    // connection type.
    for (size_t i = 0; i < connections.size(); ++i)
        connections[i].buffer = i < buffers.size() ? const_cast<float*>(buffers[i]) : nullptr;
}

} // namespace

// With bufferFrames 0 both limits are kFixedBlockFrames and only that length passes; with 512,
// blocks of 0 to 512 frames do.
CInstance::CInstance(CPlugIn& plugIn, TypeID type)
    : m_type(plugIn.GetType(type)),
      m_shortestBlock(plugIn.GetHost().GetSettings().bufferFrames > 0 ? 0 : kFixedBlockFrames),
      m_longestBlock(plugIn.GetHost().GetMaxBlockFrames()), m_plugIn(plugIn) {
    ThrowOnFailure(plugIn.Call<EntryCreateProcess>(type, &m_id), "the plug-in did not create an instance");
    try {
        m_link = &FindLink(plugIn, {type, m_id});
        m_link->SetRoadCopy(&m_road);
        ConnectChannels();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the process must
        // be deleted here.
        Call<EntryDeleteProcess>();
        throw;
    }
}

CInstance::~CInstance() {
    // The link must let go of m_road before that member goes away, and is used while the process
    // still exists. Results of the calls below are ignored, as a destructor should not throw.
    m_link->SetRoadCopy(nullptr);
    DetachView();
    Call<EntryCloseMIDI>();
    Call<EntryDeleteProcess>();
}

void CInstance::ConnectChannels() {
    int32_t outputs = m_type.outputs;
    int32_t stems = 0;
    Call<EntryGetStemCount>(&stems);
    for (int32_t index = 1; index <= stems; ++index) {
        const auto stem = Ask<EntryGetStemInfo, SFicPlugInStemInfo>(index);
        // Stem channels come after the main outputs: two outputs and a stem of six channels make
        // eight.
        outputs += GetChannelsOfFormat(stem.format);
    }

    // One input more than the type has, kept at the back for the side-chain. The plug-in gets the
    // addresses of these elements, so neither vector may be resized once connecting has begun.
    m_inputs.resize(m_type.inputs + 1);
    m_outputs.resize(outputs);
    for (int32_t index = 1; index <= m_type.inputs; ++index)
        ThrowOnFailure(Call<EntryConnectInput>(index, &m_inputs[index - 1]), "the plug-in refused an input");
    for (int32_t index = 1; index <= outputs; ++index)
        ThrowOnFailure(Call<EntryConnectOutput>(index, &m_outputs[index - 1]), "the plug-in refused an output");
}

void CInstance::SetSideChainConnected(bool connected) {
    if (connected == m_hasSideChain)
        return;
    const int32_t index = m_type.sideChainInput;
    ThrowOnFailure(connected ? Call<EntryConnectInput>(index, &m_inputs.back()) : Call<EntryDisconnectInput>(index),
                   "the plug-in refused the side-chain");
    // Changed only after the plug-in agreed, so a refused change can be tried again.
    m_hasSideChain = connected;
}

void CInstance::Render(std::span<const float* const> inputs, std::span<float* const> outputs, int32_t frames) {
    // The lines that the block reads next, whose loads go out together with the link's.
    if (m_road.words)
        __builtin_prefetch(m_road.words);
    if (m_road.midi) {
        for (const void* line : m_road.midi->GetBlockLines())
            __builtin_prefetch(line);
    }
    // Checked before the buffers are bound, so a refused block leaves the connections as they
    // were.
    if (frames < m_shortestBlock || frames > m_longestBlock)
        throw CHostError("the block does not fit the engine's buffers", kErrorCheckFailed);
    BindBuffers(GetInputs(), inputs);
    BindBuffers(GetOutputs(), outputs);
    if (!m_link->Render(frames, m_road))
        throw CHostError("the instance does not run in real time", kErrorWrongKind);
}

std::string CInstance::GetControlName(int32_t control) const {
    const SControlSpecifier specifier = {m_type.id, m_id, control};
    int16_t flags = 0;
    return ReadText([&](StringPtr text) {
        return m_plugIn.Call<EntryGetControlLabelEx>(&specifier, text, kMaxStringLength, kGenericPageTable, &flags);
    });
}

// Ignores case and returns the first match. Controls count from 1, which leaves 0 for "not found".
int32_t CInstance::FindControl(const std::string& name) const {
    for (int32_t control = 1; control <= GetControlCount(); ++control) {
        if (strcasecmp(GetControlName(control).c_str(), name.c_str()) == 0)
            return control;
    }
    return 0;
}

void CInstance::SetControlValue(int32_t control, int32_t value) {
    ThrowOnFailure(Call<EntrySetControlValue>(control, value), "the plug-in refused the value");
}

std::string CInstance::GetControlText(int32_t control, int32_t value) const {
    const SControlSpecifier specifier = {m_type.id, m_id, control};
    return ReadText(
        [&](StringPtr text) { return m_plugIn.Call<EntryValueToText>(&specifier, value, text, kMaxValueTextLength); });
}

void CInstance::SetControlText(int32_t control, std::string_view text) {
    // Connection id 0 means that the link cannot carry requests.
    if (m_link->GetConnectionID() == 0)
        throw CHostError("typing into a control needs a host that takes requests", kErrorNotSupported);
    if (control < 1 || control > GetControlCount())
        throw CHostError("the plug-in has no such control", kErrorCheckFailed);
    if (text.size() > kMaxStringLength)
        throw CHostError("the text is too long for a control", kErrorCheckFailed);

    SControlRequest request = {SControlRequest::EKind::kSetText, control};
    SetLengthPrefixedString(request.text.data(), text);
    m_link->PostControlRequest(request);
    // The plug-in takes up the request during its idle calls, so this blocks until none is
    // waiting; the reply is read only then.
    while (m_link->HasControlRequests())
        Idle();
    if (const Result result = m_link->GetLastReply())
        throw CHostError('"' + std::string(text) + "\" is no value of " + GetControlName(control), result);
}

void CInstance::SetBypassed(bool bypassed) {
    ThrowOnFailure(Call<EntrySetBypass>(0, bypassed), "the plug-in refused the bypass");
}

void CInstance::Idle() {
    const EventRecord event;
    ThrowOnFailure(Call<EntryProcessIdle>(&event), "the plug-in failed while idle");
}

std::vector<FourCharCode> CInstance::GetChunkIDs() const {
    std::vector<FourCharCode> ids;
    // Chunk indices count from 1.
    for (int32_t index = 1; index <= Ask<EntryGetChunkCount>(); ++index)
        ids.push_back(Ask<EntryGetChunkID, FourCharCode>(index));
    return ids;
}

std::string CInstance::GetChunkName(FourCharCode id) const {
    return ReadText([&](StringPtr text) { return Call<EntryGetChunkName>(id, text); });
}

CChunk CInstance::GetChunk(FourCharCode id) const {
    constexpr const char* kFailure = "the plug-in did not save its state";
    int32_t size = 0;
    ThrowOnFailure(Call<EntryGetChunkSize>(id, &size), kFailure);
    // A smaller size would make the subtraction below negative, which as a string length turns
    // into a huge number.
    ThrowOnFailure(size < kChunkHeaderSize ? kErrorChunkNotHandled : kNoError, kFailure);
    CChunk chunk({}, std::string(size - kChunkHeaderSize, '\0'));
    ThrowOnFailure(Call<EntryGetChunk>(id, chunk.Get()), kFailure);
    // The plug-in may write less than it announced. If it announced 100 bytes of data and its
    // header covers 80, the copy has just those 80.
    return CChunk(*chunk.Get(), chunk.GetData());
}

CChunk CInstance::MakeChunk(FourCharCode id, std::string_view data) const {
    const SFicPlugInSpec& spec = m_type.spec;
    return CChunk({.manufacturerCode = spec.manufacturerCode,
                   .productCode = spec.productCode,
                   .typeCode = spec.typeCode,
                   .chunkID = id},
                  data);
}

void CInstance::SetChunk(const CChunk& chunk) {
    ThrowOnFailure(Call<EntrySetChunk>(chunk.GetID(), chunk.Get()), "the plug-in refused the state");
}

std::vector<CChunk> CInstance::SaveState() const {
    std::vector<CChunk> chunks;
    for (const FourCharCode id : GetChunkIDs())
        chunks.push_back(GetChunk(id));
    return chunks;
}

// A refusal throws at once; chunks before it have already been applied.
void CInstance::RestoreState(std::span<const CChunk> chunks) {
    for (const CChunk& chunk : chunks) {
        // A session saved without MIDI, or opened without it, is still good.
        const Result result = Call<EntrySetChunk>(chunk.GetID(), chunk.Get());
        ThrowOnFailure(result == kErrorMIDIState ? kNoError : result, "the plug-in refused the state");
    }
}

std::vector<SMIDINodeInfo> CInstance::GetMIDINodes() const {
    return m_link->GetMIDI() ? m_link->GetMIDI()->GetNodes() : std::vector<SMIDINodeInfo>();
}

bool CInstance::PostMIDI(const SMIDIPacket& packet) {
    return m_link->GetMIDI() && m_link->GetMIDI()->Post(packet);
}

std::span<const SMIDIPacket> CInstance::GetMIDIOutput(int32_t slot) const {
    return m_link->GetMIDI() ? m_link->GetMIDI()->GetOutput(slot) : std::span<const SMIDIPacket>();
}

void CInstance::AttachView(IViewWindow& window) {
    ThrowOnFailure(Call<EntrySetViewWindow>(&window.GetPort()), "the plug-in did not open its view");
    // Set only after the plug-in took the window, so that DetachView does not close a view that
    // was not opened, and before UpdateView, which needs it. Invalidating the port makes that
    // first update draw the view in full.
    m_window = &window;
    Call<EntryActivateView>();
    window.InvalidatePort();
    UpdateView();
}

void CInstance::DetachView() {
    // Makes a second call harmless, and the destructor's call when there was no view.
    if (!m_window)
        return;
    Call<EntryDeactivateView>();
    Call<EntrySetViewWindow>(nullptr);
    m_window = nullptr;
}

IViewWindow& CInstance::GetWindow() const {
    if (!m_window)
        throw CHostError("the view has no window", kErrorNullEntry);
    return *m_window;
}

void CInstance::UpdateView() {
    const Point origin = GetWindow().GetPortBounds().TopLeft();
    // Moves the rectangle into the port's coordinates: with the origin at (5, 5), a left edge of 0
    // becomes 5. An empty one causes no drawing.
    const Rect rect = Shifted(GetWindow().TakeInvalidRect(), origin.h, origin.v);
    if (!rect.IsEmpty())
        ThrowOnFailure(Call<EntryDrawView>(&rect), "the plug-in did not draw its view");
}

void CInstance::Drag(std::initializer_list<Point> points, uint16_t modifiers) {
    if (points.size() == 0)
        return;
    const Point origin = GetWindow().GetPortBounds().TopLeft();
    const Point start = *points.begin();
    // Points count from the port's top left corner: (3, 4) with the origin at (10, 20) is sent as
    // (13, 24).
    const EventRecord event = {.what = EventRecord::kMouseDown,
                               .where = Platform::Port::MakePoint(start.h + origin.h, start.v + origin.v),
                               .modifiers = modifiers};
    // The script must be in place before the click, because the plug-in may follow the mouse
    // inside that call.
    GetWindow().ScriptDrag(points);
    const Result result = Call<EntryViewMouseDown>(&event);
    // The click may have detached the view, so the pointer is tested here; GetWindow would throw
    // and hide the result. The script is cleared before a failure is reported.
    if (m_window)
        m_window->ScriptDrag({});
    ThrowOnFailure(result, "the plug-in failed on a click");
}

bool CInstance::PressKey(char character, uint16_t modifiers) {
    // Without the cast a character above 127 would become negative where char is signed: 0xE9
    // would be -23 instead of 233.
    const EventRecord event = {
        .what = EventRecord::kKeyDown, .message = static_cast<uint8_t>(character), .where = {}, .modifiers = modifiers};
    return Ask<EntryHandleKeyDown, bool>(&event);
}

} // namespace Quarx::HostApp
