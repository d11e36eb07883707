#pragma once

#include "audio/filter/ProductInfo.h"
#include "foundation/serialization/IncrementalHistoryManager.h"
#include "foundation/system/MessageLoop.h"
#include "plugin/AudioPluginDescriptor.h"
#include "plugin/AudioPluginInternalsBase.h"
#include "plugin/AudioPluginModel.h"
#include "plugin/midi/MIDIController.h"
#include "plugin/midi/ProgramChangeReceiver.h"
#include "plugin/presets/PresetsManager.h"
#include "plugin/state/PluginState.h"

namespace Quarx::Serialization {
class CXmlDataObject;
}

namespace Quarx::Audio::Plugin {

class CAudioPluginDefaultSettings;

/// [main] The plug-in core: one instance of a plug-in, in no host's format. To the running of the filter it adds the
/// state, undo, presets, global settings, MIDI control, the model and the editor.
///
/// A host adapter constructs it, calls `ConnectHostAdapter`, works with it, and calls `Shutdown` before its own
/// parameters go.
class CAudioPluginInternals : public CAudioPluginInternalsBase {
public:
    /// Its periodic work runs on a thread of its own, or else on the borrowed `timers`.
    explicit CAudioPluginInternals(CAudioPluginDescriptor descriptor, System::ITimerProvider* timers = nullptr);
    ~CAudioPluginInternals() override;

    /// Once, before any block. The vectors are borrowed until `Shutdown` and may be null. They match
    /// `GetInputParamInfos` and `GetOutputParamInfos`, and their parameters are [any].
    ///
    /// It connects the model and the editor, loads the user's default preset (which sets input parameters), starts the
    /// undo history and starts the periodic work.
    void ConnectHostAdapter(IInputParams* inputs, IOutputParams* outputs);

    /// After the last block. Stops the periodic work and disconnects everything; the editor stays alive.
    void Shutdown();

    const DSP::CFilterProductInfo& GetProductInfo() const { return m_productInfo; }
    const CAudioPluginOptions& GetOptions() const { return m_connections.options; }

    /// Null for a plug-in without an editor.
    IPluginGUI* GetGUI() const { return m_gui.get(); }

    /// Every service of the core. The parameters are there while a host adapter is connected.
    const IPluginGUIConnections& GetConnections() const { return m_connections; }

    CMIDIController& GetMIDIController() { return m_midi; }
    CPresetsManager& GetPresetsManager() { return m_presets; }

    /// [not audio] Once each time the editor is shown and once each time it is hidden: while
    /// no editor shows, no block comes and no message waits, the periodic work sleeps.
    void NoteEditorShown(bool shown);
    /// Whether the periodic work sleeps now, and the event that its thread fires when it falls asleep or wakes.
    bool IsPeriodicWorkAsleep() const { return IsAsleep(); }
    Core::IEventProvider& GetPeriodicWorkAsleepChangedEvent() const { return m_asleepChanged; }

    /// Fires, on any thread, when the model or the editor changed something that the host should save.
    Core::IEventProvider& GetPluginChangedEvent() const { return m_pluginChanged; }

    /// [not audio] Both; the document's root is `kPresetRoot`.
    /// With state saving off, saving writes nothing and answers true, and so does loading what it wrote.
    /// Loading a damaged or foreign document answers false and changes nothing.
    bool SaveStateIfEnabled(Serialization::CXmlDataObject& document) const;
    bool LoadState(const Serialization::CXmlDataObject& document);

    /// [audio] A program change wakes the core's own thread, which takes it at once, or else takes effect with
    /// the next periodic step. A control change moves its parameters
    /// at once, is stored silently in `message` and answers true: hand the block's last one to the controller's
    /// `SetLastCCMessage`.
    bool ProcessMIDIInput(const MIDI::IConstMIDIEvent& event, CMIDICCMessage& message);

    /// Inside a block. Fills in the control change of an output parameter, when it has a new one to send.
    bool GetMIDIOutputEvent(int output, MIDI::IMIDIEvent& event);

private:
    using Command = Core::TCommand<CAudioPluginInternals>;

    std::shared_ptr<CAudioPluginDefaultSettings> AcquireDefaultSettings(const CAudioPluginDescriptor& descriptor) const;
    void FillConnections(const CAudioPluginDescriptor& descriptor);
    void SetTimers();
    void StartTimers();
    void StopTimers();
    void OnPeriodicStep();
    /// Answers whether a program change was waiting.
    bool TakeProgramChange();
    /// Sets the period of the steps to come, where it changes.
    void SetStepPeriod(int milliseconds);
    void OnSweep() { GetInputs().ReleaseUnusedItems(); }
    /// Where the periodic work runs on the core's own loop, stops it when there is nothing to do for a while.
    void SleepIfIdle();
    /// Where the periodic work runs on the core's own loop, stops the steps while blocks come and leaves the look at
    /// their end to the blocks' alarm, so that a playing instance's thread does not wake. Answers whether it did.
    bool WatchBlocksByAlarm();
    /// [any] The alarm's ring.
    static void RingBlocksQuiet(void* core);
    /// On the loop's thread, after the ring: the steps take over again.
    void ResumeStepsAfterBlocks();
    void OnWake();
    void OnEditorIdle();

    const DSP::CFilterProductInfo m_productInfo;
    const std::shared_ptr<CAudioPluginDefaultSettings> m_defaults;
    CMIDIController m_midi;
    CProgramChangeReceiver m_programChanges;
    CAudioPluginModel m_model;
    std::unique_ptr<IPluginGUI> m_gui;
    CCurrentPreset m_currentPreset;
    CPluginState m_state;
    Serialization::CIncrementalHistoryManager m_history{&m_state};
    CPresetsManager m_presets;
    CGUIConnections m_connections;
    mutable System::CMTEventProvider m_pluginChanged;
    mutable System::CMTEventProvider m_asleepChanged;
    std::vector<Core::CConnection> m_listeners;

    Command m_periodicStep{this, &CAudioPluginInternals::OnPeriodicStep};
    Command m_sweep{this, &CAudioPluginInternals::OnSweep};
    Command m_editorIdle{this, &CAudioPluginInternals::OnEditorIdle};
    Command m_wake{this, &CAudioPluginInternals::OnWake};
    std::atomic<int> m_editorsShown = 0;
    /// Idle steps in a row that found nothing to do. The loop's own.
    int m_idleSteps = 0;
    /// Of the periodic step, in milliseconds. The loop's own.
    int m_stepPeriod = kIdleStepMilliseconds;
    System::CMessageLoop m_loop;
    System::ITimerProvider& m_timers;
    /// Whether the steps stand still for the alarm. The loop's own.
    bool m_watchedByAlarm = false;
    std::atomic<bool> m_blocksWentQuiet = false;
    /// Goes before the loop that its ring wakes.
    Platform::CQuietAlarm m_blocksAlarm{&CAudioPluginInternals::RingBlocksQuiet, this};
    /// Set by the owner's thread; the loop's thread looks at it while `Shutdown` waits for the loop to end.
    std::atomic<bool> m_isShutDown = false;
};

} // namespace Quarx::Audio::Plugin
