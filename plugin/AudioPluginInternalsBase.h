#pragma once

#include "audio/filter/FilterBypassManager.h"
#include "audio/filter/FilterPropertiesVariations.h"
#include "audio/filter/OutputDataSync.h"
#include "datamodel/Helpers.h"
#include "foundation/system/MessageLoop.h"
#include "platform/system/QuietAlarm.h"
#include "plugin/BlockGate.h"
#include "plugin/values/PluginInputs.h"
#include "plugin/values/PluginOutputs.h"
#include "plugin/values/SetupValues.h"

#include <atomic>
#include <memory>

namespace Quarx::Audio::Plugin {

/// The half of the plug-in core that runs the filter: set-up, blocks, publishing, and the idle step that stands in for
/// blocks while the host renders none. No two of these ever overlap. One block, on the audio thread:
///
///     const CAudioPluginInternalsBase::CBlockScope block(core);
///     core.GetBypassManager().SetBypass(bypassed);
///     core.ProcessBlock(context, isSilent);
///     if (core.UpdateOutputsIfDue())
///         ...hand the filter's output parameters to the host...
///     core.PublishPendingOutputs();
///
/// None of that allocates. It starts set up for 44100 Hz.
class CAudioPluginInternalsBase {
public:
    /// Brackets all that is done for a block. It waits only for a set-up, or for an idle step that began before the
    /// host resumed rendering; the idle step in turn waits for nothing. Blocks may nest on one thread.
    class [[nodiscard]] CBlockScope {
    public:
        // The countdown is written only when the idle step has counted it down, which spares a steady stream of
        // blocks a locked write each; an idle step that counts in between costs the next block its write.
        explicit CBlockScope(CAudioPluginInternalsBase& core)
            : m_gate(core.m_filterGate), m_locked(core.m_needsProcessingLock || !m_gate.EnterBlock()) {
            if (m_locked)
                m_gate.Lock();
            if (core.m_stepsUntilIdle.load(std::memory_order_relaxed) != kQuietStepsBeforeIdle) {
                core.m_stepsUntilIdle.store(kQuietStepsBeforeIdle, std::memory_order_seq_cst);
                core.WakeIfAsleep();
            }
        }
        ~CBlockScope() {
            if (m_locked)
                m_gate.Unlock();
            else
                m_gate.LeaveBlock();
        }
        CBlockScope(const CBlockScope&) = delete;
        CBlockScope& operator=(const CBlockScope&) = delete;

    private:
        CBlockGate& m_gate;
        /// Where the filter asks for its lock, a block holds it.
        const bool m_locked;
    };

    explicit CAudioPluginInternalsBase(std::unique_ptr<DSP::IFilter> filter);
    virtual ~CAudioPluginInternalsBase();

    DSP::IFilter& GetFilter() const { return *m_filter; }
    DSP::CFilterBypassManager& GetBypassManager() { return m_bypassManager; }

    /// The inputs start with the bypass. Neither list ever changes.
    const DSP::IParamInfos& GetInputParamInfos() const { return m_inputs.GetParamInfos(); }
    const DSP::IParamInfos& GetOutputParamInfos() const { return m_filter->GetOutputParamInfos(); }

    /// Those of the connected host adapter, or else the core's own.
    IInputParams& GetInputParams() const { return m_inputs.GetParams(); }

    /// The bypass parameter. Whoever renders hands it, or the host's own switch, to the bypass manager.
    bool IsBypassed() const { return m_inputs.IsBypassed(); }
    void SetBypassed(bool bypassed) { m_inputs.SetBypassed(bypassed); }

    /// The filter's channels; a side without any takes the other's count.
    void GetIOChannelCounts(int& inputs, int& outputs) const;

    /// [any] In Hz.
    double GetSampleRate() const { return m_setup.GetSampleRate(); }

    /// [not audio] Initialises the filter and hands it every input. A reset clears the signal and leaves the inputs as
    /// they are. Without a block size the last one holds.
    void SetProcessingParameters(double sampleRate, const DSP::ProcessingSetup& setup);

    /// [not audio] Whoever holds it keeps blocks and other set-ups out. Whoever renders changes what its own blocks
    /// read of the filter's configuration under it, together with the set-up that changed the configuration.
    Core::ILock& GetSetUpLock() { return m_filterGate; }

    /// For direct calls of the filter outside a block. Both do nothing unless the filter asks for the lock.
    void LockProcessing();
    void UnlockProcessing();

    /// Runs the filter through the bypass manager, with the input changes since the last block as the context's
    /// variations, which it fills in, and counts the frames. This and the next six belong inside a `CBlockScope`.
    /// Inline as far as a block with sound and without input changes, as most are, which looks no further than the
    /// inputs' counter of changes.
    void ProcessBlock(DSP::ProcessContext& context, bool isSilent) {
        if (isSilent || m_inputs.MayHaveChanges()) {
            ProcessAnyBlock(context, isSilent);
            return;
        }
        context.variations = nullptr;
        m_bypassManager.Process(context);
        AdvanceOutputSync(context.frames);
        CountFramesForAlarm(context.frames);
    }

    /// Null when no input changed. Otherwise call `CopyDirtyValues` on them after the block.
    DSP::CFilterPropertiesVariations* GetPendingVariations(int frames);

    /// The filter's own, which counts by itself, or else the core's.
    DSP::IOutputDataSync& GetOutputDataSync() { return m_filterSync ? *m_filterSync : m_ownSync; }
    /// Inline, as every block counts its frames.
    void AdvanceOutputSync(int frames) {
        // The rate is passed on here because a filter's synchroniser need not be safe for other threads.
        if (DataModel::StoreIfChanged(m_refreshRate, m_requestedRefreshRate.load()))
            GetOutputDataSync().SetRefreshRate(m_refreshRate);
        if (!m_filterSync)
            m_ownSync.Advance(frames);
    }

    /// Once in each output period it has the filter collect its results, marks them as pending and answers true.
    /// Inline, as every block asks; the core's own synchroniser is asked directly, as most filters have none.
    bool UpdateOutputsIfDue() {
        if (m_filterSync ? !m_filterSync->IsTimeToOutput() : !m_ownSync.IsTimeToOutput())
            return false;
        CollectDueOutputs();
        return true;
    }

    /// Does nothing unless results are pending. While a reader holds the output lock they stay so. Inline, as every
    /// block asks.
    void PublishPendingOutputs() {
        if (m_publishPending)
            PublishOutputs(false);
    }

    /// False when it may not wait and the output lock is busy; the results are then pending.
    bool PublishOutputs(bool wait);

    /// Whoever holds it keeps the outputs from being published.
    Core::ILock& GetOutputLock() { return m_outputs.GetLock(); }

    /// Says that no block will come for a while, so that the idle step need not wait to find that out.
    void NoteProcessingStopped() { m_stepsUntilIdle = 0; }

protected:
    static constexpr int kIdleStepMilliseconds = 50;
    /// How long the blocks' alarm waits for the next block before it rings. The blocks set it again once every
    /// `kAlarmSetMilliseconds` of their audio, unless they set it less than `kAlarmSetAgainMilliseconds` ago, so that
    /// while they come in real time, in batches of a device period, their end is seen 150 to 300 ms after the last one.
    static constexpr int kBlocksQuietMilliseconds = 300;
    static constexpr int kAlarmSetMilliseconds = 100;
    static constexpr int kAlarmSetAgainMilliseconds = 50;

    /// From now on, `WakeIfAsleep` has the loop run its wake command; on the loop's thread, before the first block.
    void SetIdleLoop(System::CMessageLoop* loop) { m_idleLoop.store(loop, std::memory_order_release); }
    /// From now on, the blocks set the alarm again as their audio goes by, so that it rings only once they stop coming;
    /// borrowed, and set or cleared only where no block runs.
    void WatchBlocksWith(Platform::CQuietAlarm* alarm) { m_blocksAlarm = alarm; }
    /// What the alarm's ring says: no block came for a while. A block that comes meanwhile leaves the countdown full.
    void NoteBlocksQuiet() {
        if (int steps = m_stepsUntilIdle; steps > 0)
            m_stepsUntilIdle.compare_exchange_strong(steps, 0);
    }
    /// On the idle loop's thread. While asleep, the next block, change of an input or `WakeIfAsleep` wakes the loop.
    /// The flag, the countdown, the inputs' count of changes and the editors' count are each written and read in one
    /// total order, so either a waker finds the loop asleep or the loop, going to sleep, finds the work.
    void SetAsleep(bool asleep) { m_asleep.store(asleep, std::memory_order_seq_cst); }
    bool IsAsleep() const { return m_asleep.load(std::memory_order_relaxed); }
    /// No block for a while, and no change of an input left to collect.
    bool HasNothingToDo() const { return m_stepsUntilIdle.load() == 0 && !m_inputs.MayHaveChanges(); }
    /// [any] Takes no lock and waits for nothing.
    void WakeIfAsleep() {
        if (m_asleep.load(std::memory_order_seq_cst))
            RequestWake();
    }
    /// Has the idle loop run its wake command, asleep or not. The same threads.
    void RequestWake() {
        // The blocks' alarm rings on a thread of its own, which meets the loop only through the kernel's timer.
        if (System::CMessageLoop* const loop = m_idleLoop.load(std::memory_order_acquire))
            loop->RequestWakeCommand();
    }

    /// The idle step, `elapsedSteps` idle periods after the last one. It skips its turn while the host is rendering or
    /// setting up, and answers whether a block came since the last step.
    bool UpdateIdleOutputs(int elapsedSteps = 1);

    /// [any] In outputs per second.
    void SetOutputRefreshRate(double rate) { m_requestedRefreshRate = rate; }

    CPluginInputs& GetInputs() { return m_inputs; }
    CPluginOutputs& GetOutputs() { return m_outputs; }
    const CSetupValues& GetSetupValues() const { return m_setup; }

private:
    /// Longer than the pause between two blocks of any usual size.
    static constexpr int kQuietStepsBeforeIdle = 5;

    /// Inline, as every block counts.
    void CountFramesForAlarm(int frames) {
        if (m_blocksAlarm && (m_framesUntilAlarm -= frames) <= 0)
            SetBlocksAlarm();
    }
    void SetBlocksAlarm();

    /// Starts the next output period and has the filter collect its results, which are then pending.
    void CollectDueOutputs();
    void ProcessAnyBlock(DSP::ProcessContext& context, bool isSilent);
    bool CollectInputChanges(bool wait);
    void ApplyPendingProperties();
    void DestroyFilter();

    // What a steady block reads lies together, from the inputs' counters of changes, which end them, through the
    // head of the bypass manager, so that a block among many instances finds it in a few lines.
    std::unique_ptr<DSP::IFilter> m_filter;
    CPluginInputs m_inputs;
    const bool m_needsProcessingLock;
    bool m_publishPending = false;
    std::atomic<int> m_stepsUntilIdle = 0;
    std::atomic<System::CMessageLoop*> m_idleLoop = nullptr;
    Platform::CQuietAlarm* m_blocksAlarm = nullptr;
    /// Of the blocks, until they set the alarm again, and when they last did, on the monotonic clock.
    int m_framesUntilAlarm = 0;
    uint64_t m_alarmSetAt = 0;
    std::atomic<bool> m_asleep = false;
    Core::TCommand<CAudioPluginInternalsBase> m_wakeOnChange{this, &CAudioPluginInternalsBase::WakeIfAsleep};
    std::atomic<double> m_requestedRefreshRate = DSP::COutputDataSync::kDefaultRefreshRate;
    double m_refreshRate = 0;
    /// The filter's own synchroniser, asked for at each set-up, or null where the core's counts for it.
    DSP::IOutputDataSync* m_filterSync = nullptr;
    DSP::COutputDataSync m_ownSync;
    /// Guards the filter, the bypass manager, the synchronisers, the variations and the fields of a block above.
    CBlockGate m_filterGate;
    DSP::CFilterBypassManager m_bypassManager;
    CSetupValues m_setup;
    CPluginOutputs m_outputs;
    DSP::CFilterPropertiesVariations m_variations;
};

} // namespace Quarx::Audio::Plugin
