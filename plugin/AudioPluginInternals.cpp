/*
 * Joins the filter to state, undo, presets, MIDI and global settings, and runs the periodic work
 * around them. On the core's own loop that work is in one of three conditions: it steps every 50
 * ms, it leaves the watch to the blocks' alarm while blocks come, or it sleeps after a quiet
 * second. On lent timers it only changes its period. Program changes, the alarm's ring and the end
 * of sleep all arrive through one wake command, which OnWake sorts out on the loop's thread.
 */
#include "plugin/AudioPluginInternals.h"

#include "audio/layout/ProcessInfo.h"
#include "audio/midi/EventFields.h"
#include "plugin/settings/AudioPluginDefaultSettings.h"
#include "plugin/state/Documents.h"

namespace Quarx::Audio::Plugin {
namespace {

constexpr int kSweepMilliseconds = 100;
/// A second of idle steps after the last block, so that the outputs settle into silence before the periodic work
/// sleeps.
constexpr int kIdleStepsBeforeSleep = 20;
/// While blocks come the periodic step finds nothing to do but see whether they still come, and what waits for it
/// wakes its thread at once; so on a lent timer provider, which has no alarm of the blocks, it looks only this often.
/// The blocks' end is seen within 200 to 300 ms.
constexpr int kWatchMilliseconds = 100;

} // namespace

// The base takes the filter out of the descriptor first, so the product info falls back to
// GetFilter() and not to the emptied pointer. The members then build on one another in the order
// of their declaration: the settings need the product info, and the state needs the MIDI
// controller, the model and the editor.
CAudioPluginInternals::CAudioPluginInternals(CAudioPluginDescriptor descriptor, System::ITimerProvider* timers)
    : CAudioPluginInternalsBase(std::move(descriptor.filter)),
      m_productInfo(descriptor.productInfo ? *descriptor.productInfo : GetFilter().GetProductInfo()),
      m_defaults(AcquireDefaultSettings(descriptor)), m_midi(*m_defaults), m_model(m_defaults->GetDataPath()),
      m_gui(std::move(descriptor.gui)),
      m_state({m_productInfo.GetName(), GetInputs(), GetSetupValues(), m_midi, m_currentPreset, m_model, m_gui.get()}),
      m_presets(m_state, m_currentPreset, GetFilter().GetLegacyPresets(), m_defaults->GetDataPath(),
                descriptor.options.modelInPresets),
      m_timers(timers ? *timers : m_loop) {
    FillConnections(descriptor);
    m_history.SetMaxEntries(GetOptions().undoHistorySize);
    // A step back or forth hands the state only what that step changed.
    m_history.SetIncrementalRestore(true);
    // The constructing thread is the owner until the editor's idle command runs and makes its own
    // thread the owner.
    if (GetOptions().customPropertiesOnOwnerThread)
        GetInputs().MakeCallerOwnerThread();

    // The refresh rate, the model's state and the editor's.
    constexpr size_t kMaxListeners = 3;
    m_listeners.reserve(kMaxListeners);
    const auto followRefreshRate = [this] { SetOutputRefreshRate(m_defaults->GetOutputRefreshRate()); };
    m_listeners.emplace_back(m_defaults->GetOutputRefreshRateChangedEvent(), followRefreshRate);
    // The event tells only of later changes, so the present rate is fetched once by hand.
    followRefreshRate();

    const auto relayChange = [this] { m_pluginChanged.Notify(); };
    m_listeners.emplace_back(m_model.GetStateChangedEvent(), relayChange);
    if (m_gui)
        m_listeners.emplace_back(m_gui->GetStateChangedEvent(), relayChange);
}

CAudioPluginInternals::~CAudioPluginInternals() {
    // Does nothing when the host adapter has already called it.
    Shutdown();
}

std::shared_ptr<CAudioPluginDefaultSettings>
CAudioPluginInternals::AcquireDefaultSettings(const CAudioPluginDescriptor& descriptor) const {
    // Stands in for the package when the descriptor names none, and lives until Acquire has
    // returned.
    const CPackageInfo productPackage(m_productInfo.GetManufacturer(), m_productInfo.GetName());
    return CAudioPluginDefaultSettings::Acquire(
        descriptor.packageInfo ? *descriptor.packageInfo : productPackage,
        {GetInputParamInfos(), GetOutputParamInfos(), descriptor.outputRefreshRate});
}

// Gathers the addresses of the core's services in one place. The parameter vectors are still
// missing here; ConnectHostAdapter adds them and Shutdown takes them away again.
void CAudioPluginInternals::FillConnections(const CAudioPluginDescriptor& descriptor) {
    m_connections.productInfo = &m_productInfo;
    m_connections.packageInfo = descriptor.packageInfo;
    m_connections.processInfo = &GetFilter().GetProcessInfo();
    GetSetupValues().OfferTo(m_connections);
    GetInputs().OfferTo(m_connections);
    GetOutputs().OfferTo(m_connections);
    m_connections.pluginModel = &m_model;
    m_connections.pluginState = &m_state;
    m_connections.historyManager = &m_history;
    m_connections.presetsManager = &m_presets;
    m_connections.midiController = &m_midi;
    m_connections.defaultSettings = m_defaults.get();
    m_connections.useDefaultInputCCSettings = &m_midi.GetInputs().GetUseDefault();
    m_connections.useDefaultOutputCCSettings = &m_midi.GetOutputs().GetUseDefault();
    m_connections.dataPath = &m_defaults->GetDataPath();
    m_connections.options = descriptor.options;
    if (descriptor.options.customPropertiesOnOwnerThread || descriptor.options.needsIdleCommand)
        m_connections.idleCommand = &m_editorIdle;
}

void CAudioPluginInternals::ConnectHostAdapter(IInputParams* inputs, IOutputParams* outputs) {
    GetInputs().ConnectParams(inputs);
    m_connections.inputParams = inputs;
    m_connections.outputParams = outputs;
    m_model.SetConnections(&m_connections);
    if (m_gui)
        m_gui->SetConnections(&m_connections);

    // The preset sets input parameters, so the vector has to be connected before. Its result is
    // the first state the undo history stores, and the timers start last, so that no step meets a
    // half-connected core.
    m_presets.LoadUserDefaultPreset();
    m_history.StoreState();
    StartTimers();
}

void CAudioPluginInternals::Shutdown() {
    // Only the first call gets past this. The flag is up before the loop stops, so a step or wake
    // still running there drops its program change and sets no timers again.
    if (m_isShutDown.exchange(true))
        return;
    StopTimers();
    m_listeners.clear();
    if (m_gui)
        m_gui->SetConnections(nullptr);

    // The values let go of the preferences while the model still has them.
    GetInputs().Shutdown();
    GetOutputs().Shutdown();
    m_model.SetConnections(nullptr);

    GetInputs().ConnectParams(nullptr);
    m_connections.inputParams = nullptr;
    m_connections.outputParams = nullptr;
}

// Serves both the first start and each waking, so it puts the period back to 50 ms. The sweep gets
// a timer only if there are objects to release.
void CAudioPluginInternals::SetTimers() {
    m_stepPeriod = kIdleStepMilliseconds;
    m_timers.SetTimer(m_stepPeriod, &m_periodicStep);
    if (GetInputs().HasObjects())
        m_timers.SetTimer(kSweepMilliseconds, &m_sweep);
}

void CAudioPluginInternals::StartTimers() {
    SetTimers();
    // Lent timers get no wake command and no alarm: a requested wake then finds no loop, and a
    // program change waits for the next step. On the own loop all of this is in place before its
    // thread starts.
    if (&m_timers == &m_loop) {
        m_loop.SetWakeCommand(&m_wake);
        SetIdleLoop(&m_loop);
        if (m_blocksAlarm.IsValid())
            WatchBlocksWith(&m_blocksAlarm);
        m_loop.Start();
    }
}

void CAudioPluginInternals::StopTimers() {
    // The loop ends first, so that no wake can set a timer again after it was killed. The blocks
    // then lose their pointer to the alarm before the alarm itself stops.
    m_loop.Stop();
    m_timers.KillTimer(&m_periodicStep, false);
    m_timers.KillTimer(&m_sweep, false);
    WatchBlocksWith(nullptr);
    m_blocksAlarm.Stop();
}

void CAudioPluginInternals::OnPeriodicStep() {
    const bool tookProgramChange = TakeProgramChange();
    // A longer period counts for more steps, so the countdown keeps its pace in time: at 100 ms
    // each call takes off 100 / 50 = 2, and 5 goes to 3, 1 and 0.
    const bool blocksCame = UpdateIdleOutputs(m_stepPeriod / kIdleStepMilliseconds);
    // One program change, block or uncollected input change starts the count anew, so only an
    // unbroken run of idle steps leads to sleep.
    m_idleSteps = !tookProgramChange && HasNothingToDo() ? m_idleSteps + 1 : 0;
    if (blocksCame && WatchBlocksByAlarm())
        return;
    SetStepPeriod(blocksCame ? kWatchMilliseconds : kIdleStepMilliseconds);
    SleepIfIdle();
}

bool CAudioPluginInternals::TakeProgramChange() {
    // The request is taken out even during shutdown, but then it is dropped. The answer still says
    // that one was waiting.
    const auto request = m_programChanges.TakeRequest();
    if (request && !m_isShutDown)
        m_presets.SelectProgram(request->bank, request->program);
    return request.has_value();
}

void CAudioPluginInternals::SetStepPeriod(int milliseconds) {
    // The timer is touched only when the period really changes, for instance from 50 to 100 ms
    // when blocks begin on lent timers.
    if (std::exchange(m_stepPeriod, milliseconds) != milliseconds)
        m_timers.SetTimer(milliseconds, &m_periodicStep);
}

void CAudioPluginInternals::NoteEditorShown(bool shown) {
    // The count is written before the flag is read, while SleepIfIdle sets the flag before it
    // reads the count. One of the two therefore notices the other.
    m_editorsShown.fetch_add(shown ? 1 : -1);
    WakeIfAsleep();
}

void CAudioPluginInternals::SleepIfIdle() {
    if (&m_timers != &m_loop || m_idleSteps < kIdleStepsBeforeSleep || m_editorsShown.load() > 0)
        return;
    m_loop.KillTimer(&m_periodicStep, false);
    m_loop.KillTimer(&m_sweep, false);
    // With its timer gone, the sweep runs once more by hand, so that unused items do not stay
    // around for the whole sleep.
    OnSweep();
    SetAsleep(true);
    m_asleepChanged.Notify();
    // A block, a change or an editor that came meanwhile found the loop awake, and so asked nothing of it.
    if (!HasNothingToDo() || m_editorsShown.load() > 0)
        OnWake();
}

bool CAudioPluginInternals::WatchBlocksByAlarm() {
    if (&m_timers != &m_loop || !m_blocksAlarm.IsValid())
        return false;
    // Only the step's timer stops here; the sweep's goes on where the inputs have objects.
    m_loop.KillTimer(&m_periodicStep, false);
    m_watchedByAlarm = true;
    // Blocks that end before they set it themselves are seen ending all the same.
    m_blocksAlarm.Set(kBlocksQuietMilliseconds);
    return true;
}

void CAudioPluginInternals::RingBlocksQuiet(void* core) {
    auto& self = *static_cast<CAudioPluginInternals*>(core);
    // The flag is set before the wake is requested, so that OnWake finds it. The rest is left to
    // the loop's thread, which owns the timers and the step fields.
    self.m_blocksWentQuiet.store(true);
    self.RequestWake();
}

void CAudioPluginInternals::ResumeStepsAfterBlocks() {
    // A ring that comes while the steps are not standing still has nothing to resume.
    if (!std::exchange(m_watchedByAlarm, false) || m_isShutDown)
        return;
    NoteBlocksQuiet();
    // Set directly, since SetStepPeriod would compare 50 with 50 and leave the killed timer dead:
    // the period was not changed when the alarm took over.
    m_stepPeriod = kIdleStepMilliseconds;
    m_loop.SetTimer(m_stepPeriod, &m_periodicStep);
}

void CAudioPluginInternals::OnWake() {
    TakeProgramChange();
    if (m_blocksWentQuiet.exchange(false))
        ResumeStepsAfterBlocks();
    // A wake requested only for a program change or a ring ends here, as the loop was not asleep.
    if (!IsAsleep() || m_isShutDown)
        return;
    SetAsleep(false);
    m_idleSteps = 0;
    SetTimers();
    m_asleepChanged.Notify();
}

void CAudioPluginInternals::OnEditorIdle() {
    if (GetOptions().customPropertiesOnOwnerThread)
        GetInputs().MakeCallerOwnerThread();
    GetInputs().ReleaseUnusedItems();
}

bool CAudioPluginInternals::SaveStateIfEnabled(Serialization::CXmlDataObject& document) const {
    // With saving off the document is not touched, and the answer is still true.
    return !GetOptions().stateSavingEnabled || m_state.SerializeTo(document);
}

bool CAudioPluginInternals::LoadState(const Serialization::CXmlDataObject& document) {
    if (!HasRoot(document, kPresetRoot))
        return false;
    // With saving off, a document without a version item is what saving left behind, and there is
    // nothing to load. One that has the item is loaded all the same.
    if (!GetOptions().stateSavingEnabled && !document.HasItem(kVersionItem))
        return true;
    return m_state.DeSerializeFrom(document);
}

bool CAudioPluginInternals::ProcessMIDIInput(const MIDI::IConstMIDIEvent& event, CMIDICCMessage& message) {
    // Comes before the test of the MIDI option, so program changes are received even with MIDI
    // control off.
    if (m_programChanges.Receive(event, m_defaults->GetProgramChangeChannel()))
        RequestWake();

    const int value = MIDI::GetEventData2(event);
    // Leaves the message as it was, so the caller keeps the last control change that counted.
    if (!GetOptions().midiControl || MIDI::GetEventType(event) != MIDI::kControlChange || value < 0)
        return false;
    message.SetSilently(MIDI::GetEventChannel(event), MIDI::GetEventData1(event), value);
    m_midi.ApplyControlChange(message, GetInputParams());
    return true;
}

bool CAudioPluginInternals::GetMIDIOutputEvent(int output, MIDI::IMIDIEvent& event) {
    // An unknown output is refused before it can index the infos or the filter's values.
    if (output < 0 || output >= GetOutputParamInfos().GetCount())
        return false;
    return m_midi.FillControlChange(output, GetOutputParamInfos()[output], GetFilter().GetOutputParamsValues()[output],
                                    event);
}

} // namespace Quarx::Audio::Plugin
