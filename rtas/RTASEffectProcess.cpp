/*
 * Fits a plug-in core into the host's effect process: parameters become numbered controls, the
 * host's channel counts choose the filter's configuration, and the state travels as a chunk. The
 * constructor builds the parameter adapters and connects them to the core. Initialize then sets up
 * processing and binds the adapters to the finished controls, after which changes flow both ways.
 * SetUpProcessing and SetSampleRate both set up the core and refresh the render shape under one
 * hold of the core's set-up lock.
 */
#include "rtas/RTASEffectProcess.h"

#include "audio/layout/LayoutQueries.h"
#include "foundation/core/Lock.h"
#include "plugin/Product.h"
#include "rtas-library/HostCalls.h"
#include "rtas-library/PageTable.h"
#include "rtas/HostLayouts.h"
#include "rtas/RTASPluginControl.h"
#include "rtas/RTASPluginView.h"
#include "rtas/RTASPluginViewHelper.h"

namespace QuarxExt::RTASPlugin {
namespace {

using namespace Quarx::Audio::DSP;
using namespace Quarx::Audio::Plugin;

constexpr int32_t kBypassControl = 1;
constexpr int kMainAndSideChainBuses = 2;
constexpr int kSideChainBus = 1;

// The first three words give the page length, the page count and their product, and the pages and
// two closing words come after the header. The page count is rounded up: ten controls make 2 pages
// of 16 words. Control 9, at index 8, lands on word 16, the start of the second page. Slots
// without a control keep the 0 from the resize, which is no control's number.
std::vector<int16_t> MakePageTable(int controls) {
    constexpr int kControlsPerPage = 8;
    constexpr int16_t kWordsPerPage = 16;
    constexpr int kClosingWords = 2;

    const auto pages = static_cast<int16_t>((controls + kControlsPerPage - 1) / kControlsPerPage);
    const auto words = static_cast<int16_t>(pages * kWordsPerPage);
    std::vector<int16_t> table = {kWordsPerPage, pages, words};
    table.resize(kPageTableHeaderWords + words + kClosingWords);
    for (int index = 0; index < controls; ++index) {
        const int word = index / kControlsPerPage * kWordsPerPage + index % kControlsPerPage;
        table[kPageTableHeaderWords + word] = static_cast<int16_t>(index + 1);
    }
    return table;
}

/// The most channels that a side of the filter has in any layout.
int CountMostChannels(const IProcessInfo& info, const IChannelInfos& (IIOConfiguration::*side)() const) {
    // The filter's own channels are counted first, so a filter that lists no configurations still
    // gets a usable number.
    int channels = (info.*side)().GetCount();
    for (const IIOConfiguration& configuration : info.GetSupportedConfigurations())
        channels = std::max(channels, (configuration.*side)().GetCount());
    return channels;
}

} // namespace

// The streams are made for the widest configuration, so that a later change of configuration only
// sets how many are in view. Their initialisers read the filter, which is why m_core has to be
// declared before them.
CRTASEffectProcess::CRTASEffectProcess()
    : m_core(CreatePluginDescriptor()), m_stateChunkID(GetPluginManufacturerCode()),
      m_inputStreams(CountMostChannels(m_core.GetFilter().GetProcessInfo(), &IIOConfiguration::GetInputs)),
      m_outputStreams(CountMostChannels(m_core.GetFilter().GetProcessInfo(), &IIOConfiguration::GetOutputs)) {
    AddChunk(m_stateChunkID, CRTASStateChunk::kName, kMeasuredChunkSize);
    m_blockEvents.Clear();

    const CMIDIController& midi = m_core.GetMIDIController();
    // Outputs are numbered on from the inputs: with 5 inputs these are controls 1 to 5, and the
    // first output is control 6. FindAdapter and AddControls depend on the same numbering.
    m_inputAdapters.Setup(m_core.GetInputParamInfos(), midi.GetInputCCSettings(), kBypassControl);
    m_outputAdapters.Setup(m_core.GetOutputParamInfos(), midi.GetOutputCCSettings(),
                           kBypassControl + m_inputAdapters.GetCount());
    // The host gives its bypass a fixed meaning, which a reversed or narrowed controller range must not change.
    m_inputAdapters[kBypassParam].SetMappingRecord(nullptr);

    if (m_core.GetGUI())
        m_viewHelper = std::make_unique<CRTASPluginViewHelper>(*m_core.GetGUI(), *this);
    // Provisional, as the process does not know its input count yet. SetUpProcessing notes the
    // shape again.
    NoteRenderShape();
    // A constructor that throws gets no destructor call, so the core is shut down here before the
    // exception goes on.
    try {
        m_core.ConnectHostAdapter(&m_inputAdapters, &m_outputAdapters);
    } catch (...) {
        m_core.Shutdown();
        throw;
    }
}

CRTASEffectProcess::~CRTASEffectProcess() {
    UnregisterIfRegistered();
    m_core.Shutdown();
}

// BindControls comes last: it looks up each control by its number, and it opens the adapters' way
// to the host.
void CRTASEffectProcess::Initialize() {
    CEffectProcessRTAS::Initialize();
    SetUpProcessing();
    BindControls();
}

void CRTASEffectProcess::OnInitialize() {
    AddAuxiliaryOutputs();
    AddControls();
    // The transport holds a pointer into m_midi, so the ports are made first, and the order of the
    // members destroys them after it. If the nodes cannot be registered, both stay empty.
    if (RegisterMIDINodes() == kNoError) {
        m_midi.emplace(GetMIDINodeTable(), m_core.GetProductInfo().GetName());
        m_context.transport = &m_transport.emplace(&m_midi->GetHostHandle());
    }
    m_changeConnection = Quarx::Core::CConnection(m_core.GetPluginChangedEvent(), [this] { OnPluginChanged(); });
}

// Bus 0 is the main output and is left out. The host counts channels from 1, so with stereo buses
// throughout, bus 1 starts at channel 3 and bus 2 at channel 5.
void CRTASEffectProcess::AddAuxiliaryOutputs() {
    const IBusInfos& buses = GetHostIOConfiguration().GetOutputBuses();
    for (int bus = 1; bus < buses.GetCount(); ++bus) {
        const int channels = buses[bus].GetChannelsCount();
        // A bus as wide as the main one shares its stem format; another width gets the plain
        // layout for its channel count.
        const int32_t format = channels == buses[0].GetChannelsCount() ? GetStemFormats().outputFormat
                                                                       : GetStemFormat(channels, kPlainLayout);
        AddStemInfo(std::make_unique<CAOSInfo>(format, CountBusChannels(buses, bus) + 1, buses[bus].GetName(), 1));
    }
}

// Controls are added in the order of the adapters' host indices, since a control's number comes
// from its place. The bypass goes first and has a control class of its own.
void CRTASEffectProcess::AddControls() {
    ReserveControls(m_inputAdapters.GetCount() + m_outputAdapters.GetCount());
    AddControl(std::make_unique<CPluginControl_OnOff>(MakeCode("bypa"), "Bypass\nByp", false, true));
    SetMasterBypassControl(kBypassControl);

    for (int input = kFirstFilterParam; input < m_inputAdapters.GetCount(); ++input)
        AddControl(std::make_unique<CRTASPluginControl>(m_inputAdapters[input], false));
    for (const CRTASParamAdapter& adapter : m_outputAdapters) {
        AddControl(std::make_unique<CRTASPluginControl>(adapter, true));
        // Only the number of these ids matters: it decides whether the host is offered the controls' chunk.
        ExcludeControlID(adapter.GetHostIndex() - 1);
    }
}

// The user's default preset is loaded by now, and the host is to reset a control to that.
void CRTASEffectProcess::BindControls() {
    // Each adapter has had one control added, so FindAdapter has an answer for every number here.
    // The cast fails for the bypass alone, which keeps the default it was made with.
    for (int32_t index = 1; index <= GetControlCount(); ++index) {
        CRTASParamAdapter& adapter = *FindAdapter(index);
        adapter.SetProcess(this);
        if (auto* control = dynamic_cast<CRTASPluginControl*>(GetControl(index)))
            control->SetDefaultValue(adapter.GetValue());
    }
    // The loop gives the bypass control no value, so a core that starts out bypassed has to be
    // announced separately.
    if (m_core.IsBypassed())
        SetBypassed(true);
}

void CRTASEffectProcess::SetUpProcessing() {
    const IIOConfiguration& configuration = GetHostIOConfiguration();
    const IBusInfos& inputBuses = configuration.GetInputBuses();
    const IBusInfos& outputBuses = configuration.GetOutputBuses();
    // Where the configuration has buses, their channels are added up: a stereo main input and a
    // mono side chain make 3. Without buses the process's own input count serves, and for outputs
    // that of the configuration.
    const int inputs =
        inputBuses.GetCount() > 0 ? CountBusChannels(inputBuses, kMainAndSideChainBuses) : GetInputCount();
    const int outputs = outputBuses.GetCount() > 0 ? CountBusChannels(outputBuses, outputBuses.GetCount())
                                                   : configuration.GetOutputs().GetCount();

    const Quarx::Core::CAutoLock setUp(m_core.GetSetUpLock());
    m_core.SetProcessingParameters(GetSampleRate(), {.reset = true,
                                                     .maxBlockSize = GetHostBufferFrames(),
                                                     .ioConfigurationIndex = FindHostIOConfiguration(),
                                                     .inputChannels = inputs,
                                                     .outputChannels = outputs});
    NoteRenderShape();
    // With 2 process outputs and 6 channels over all output buses, 6 are rendered, unless the
    // host's limit on connections is lower.
    m_renderedOutputs = std::min(std::max(GetOutputCount(), outputs), GetMaxConnections());
}

// The first match in the queried order wins, and both main counts must agree: a process with 1
// input and 2 outputs does not take a stereo-to-stereo configuration.
int CRTASEffectProcess::FindHostIOConfiguration() const {
    const IProcessInfo& info = m_core.GetFilter().GetProcessInfo();
    if (info.GetSupportedConfigurations().GetCount() == 0)
        return kMainConfiguration;
    for (const int index : QueryIOConfigurations(info)) {
        if (GetMainChannelCounts(GetIOConfiguration(info, index)) == SChannelCounts{GetInputCount(), GetOutputCount()})
            return index;
    }
    return kMainConfiguration;
}

const IIOConfiguration& CRTASEffectProcess::GetHostIOConfiguration() const {
    return GetIOConfiguration(m_core.GetFilter().GetProcessInfo(), FindHostIOConfiguration());
}

Result CRTASEffectProcess::SetSampleRate(int32_t rate) {
    // Compared before the base class gets the rate, since afterwards the two could already be
    // equal.
    const bool changes = rate != GetSampleRate();
    const Result result = CProcess::SetSampleRate(rate);
    if (changes) {
        const Quarx::Core::CAutoLock setUp(m_core.GetSetUpLock());
        // Names only the rate and the configuration; unlike SetUpProcessing, it does not ask for a
        // reset or give block size and channel counts.
        m_core.SetProcessingParameters(rate, {.ioConfigurationIndex = FindHostIOConfiguration()});
        NoteRenderShape();
    }
    return result;
}

void CRTASEffectProcess::NoteRenderShape() {
    const IIOConfiguration& configuration = m_core.GetFilter().GetIOConfiguration();
    const IBusInfo* sideChain = GetInputBus(configuration, kSideChainBus);
    m_shape = {.inputs = configuration.GetInputs().GetCount(),
               .outputs = configuration.GetOutputs().GetCount(),
               .sideChainChannels = sideChain ? sideChain->GetChannelsCount() : 0,
               .hostInputs = GetInputCount()};
    m_inputStreams.SetViewCount(m_shape.inputs);
    m_outputStreams.SetViewCount(m_shape.outputs);
    // The streams past the host's channels read the zero source, which is silent.
    const int shownInputs = m_inputStreams.GetView().GetCount();
    // If 3 streams are in view, the host feeds 2 and the side chain is mono, the scan covers 2 and
    // the side chain is read. With 3 host inputs no stream is left for it, so readsSideChain is
    // false.
    m_shape.scannedInputs = std::min(shownInputs, m_shape.hostInputs);
    m_shape.readsSideChain = m_shape.sideChainChannels > 0 && m_shape.hostInputs < shownInputs;
}

Result CRTASEffectProcess::GetDelaySamples(int32_t* samples) {
    return Answer(samples, m_core.GetBypassManager().GetLatency());
}

// With 5 inputs and 2 outputs, index 5 is the last input, 6 the first output and 7 the last one,
// while 0 and 8 give null.
CRTASParamAdapter* CRTASEffectProcess::FindAdapter(int32_t index) {
    const int inputs = m_inputAdapters.GetCount();
    if (index < 1 || index > inputs + m_outputAdapters.GetCount())
        return nullptr;
    return index <= inputs ? &m_inputAdapters[index - 1] : &m_outputAdapters[index - inputs - 1];
}

// PublishOutput comes through here too. Its adapter has stored the value by then, so SetFromHost
// finds the same host value and returns without a second notification.
Result CRTASEffectProcess::SetControlValue(int32_t index, int32_t value) {
    if (CRTASParamAdapter* adapter = FindAdapter(index))
        adapter->SetFromHost(value);
    return CEffectProcessRTAS::SetControlValue(index, value);
}

const int16_t* CRTASEffectProcess::GetPageTable(FourCharCode code) {
    if (code != kGenericPageTable)
        return CProcess::GetPageTable(code);
    // Built on the first request, when the controls have been added, and not rebuilt after that,
    // so the pointer handed out stays valid as long as the process. Without controls the answer is
    // null.
    if (m_pageTable.empty() && GetControlCount() > 0)
        m_pageTable = MakePageTable(GetControlCount());
    return m_pageTable.empty() ? nullptr : m_pageTable.data();
}

Result CRTASEffectProcess::GetChunkSize(FourCharCode id, int32_t* size) {
    return id == m_stateChunkID ? m_stateChunk.Measure(size) : CEffectProcessMIDI::GetChunkSize(id, size);
}

Result CRTASEffectProcess::GetChunk(FourCharCode id, SFicPlugInChunk* chunk) {
    return id == m_stateChunkID ? m_stateChunk.Write(chunk) : CEffectProcessMIDI::GetChunk(id, chunk);
}

Result CRTASEffectProcess::SetChunk(FourCharCode id, const SFicPlugInChunk* chunk) {
    return id == m_stateChunkID ? m_stateChunk.Load(*chunk) : CEffectProcessMIDI::SetChunk(id, chunk);
}

Result CRTASEffectProcess::CompareChunk(const SFicPlugInChunk* chunk, bool* isEqual) {
    // Without a place for the answer, the base class is asked even about the state chunk.
    if (chunk->chunkID == m_stateChunkID && isEqual)
        return Answer(isEqual, m_stateChunk.Matches(*chunk));
    return CEffectProcess::CompareChunk(chunk, isEqual);
}

CPlugInView* CRTASEffectProcess::CreateCustomView() {
    return m_core.GetGUI() ? new CRTASPluginView : nullptr;
}

Result CRTASEffectProcess::GetViewRect(Rect* rect) {
    return m_viewHelper && rect ? Answer(rect, m_viewHelper->GetViewRect()) : CProcess::GetViewRect(rect);
}

Result CRTASEffectProcess::SetViewWindow(CGrafPort* port) {
    // The host gets the base class's result, whatever the helper does with the port afterwards.
    const Result result = CProcess::SetViewWindow(port);
    if (m_viewHelper)
        m_viewHelper->SetViewWindow(port);
    return result;
}

void CRTASEffectProcess::SendViewSizeRequest() const {
    const int32_t connection = GetHostConnectionID();
    SendHostRequest({.connection = connection, .subject = SHostRequest::kViewSize, .owner = connection});
}

} // namespace QuarxExt::RTASPlugin
