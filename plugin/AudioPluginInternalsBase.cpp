/*
 * Runs the filter for blocks and, while none come, for an idle step. Input changes gather in one
 * pending set, which a set-up or idle step applies at once and a block receives as variations over
 * its frames. Results take two stages: they are collected when an output period is due and
 * published when the output lock is free. A gate keeps set-up, blocks and idle step apart, and a
 * countdown refilled by the blocks tells the idle step whether they still come.
 */
#include "plugin/AudioPluginInternalsBase.h"

#include "audio/layout/LayoutQueries.h"
#include "audio/layout/ProcessInfo.h"
#include "foundation/core/Numbers.h"
#include "platform/system/Clock.h"

#include <algorithm>

namespace Quarx::Audio::Plugin {
namespace {

constexpr int kInitialVariationEntries = 2;
constexpr double kBypassCrossfadeMilliseconds = 10;

} // namespace

CAudioPluginInternalsBase::CAudioPluginInternalsBase(std::unique_ptr<DSP::IFilter> filter)
    : m_filter(std::move(filter)), m_inputs(*m_filter), m_needsProcessingLock(m_filter->NeedsProcessingLock()),
      m_outputs(*m_filter) {
    m_variations.ResizeAndReset(*m_filter, kInitialVariationEntries);
    // Until an idle loop has been set, a change finds nothing to wake and passes without effect.
    m_inputs.SetChangeCommand(&m_wakeOnChange);
    SetProcessingParameters(DSP::COutputDataSync::kDefaultSampleRate, {.variationEntries = kInitialVariationEntries});
}

CAudioPluginInternalsBase::~CAudioPluginInternalsBase() {
    DestroyFilter();
}

// The filter goes first, since it may still point at the input objects.
void CAudioPluginInternalsBase::DestroyFilter() {
    m_filter.reset();
    m_variations.ReleaseItems();
}

void CAudioPluginInternalsBase::GetIOChannelCounts(int& inputs, int& outputs) const {
    DSP::GetIOChannelCounts(m_filter->GetProcessInfo(), inputs, outputs);
}

void CAudioPluginInternalsBase::SetProcessingParameters(double sampleRate, const DSP::ProcessingSetup& setup) {
    // Held to the end, so that no block meets a filter with a new rate but old properties.
    const Core::CAutoLock lock(m_filterGate);
    DSP::ProcessingSetup filterSetup = setup;
    // The reset is kept from Init and done last, when the filter already has its new properties.
    filterSetup.reset = false;
    // A size of zero or less keeps the last one: after a set-up with 512, a request for 0 still
    // gives 512.
    if (setup.maxBlockSize <= 0)
        filterSetup.maxBlockSize = m_setup.GetSettings().maxBlockSize;

    m_variations.Resize(*m_filter, setup.variationEntries);
    m_filter->Init(sampleRate, filterSetup);
    m_filterSync = m_filter->GetOutputDataSync();
    m_bypassManager.Init(m_filter.get(), sampleRate, filterSetup.maxBlockSize);
    m_bypassManager.SetCrossfadeTime(kBypassCrossfadeMilliseconds);
    GetOutputDataSync().SetSampleRate(sampleRate);
    m_setup.Update(sampleRate, filterSetup, m_filter->GetIOConfiguration());
    m_inputs.ApplyAudioSettings(m_setup.GetSettings());

    // Waits for the inputs and then marks every property as dirty, so the filter receives the full
    // set: with ten properties and one change, all ten.
    CollectInputChanges(true);
    m_variations.GetPendingProperties().SetDirtyFlags();
    ApplyPendingProperties();
    if (setup.reset)
        m_filter->Reset();
}

// A block without changes is told apart before the pending set is looked up.
bool CAudioPluginInternalsBase::CollectInputChanges(bool wait) {
    // A waiting call collects even when the counter shows no change; otherwise the counter spares
    // the lookup.
    return (wait || m_inputs.MayHaveChanges()) && m_inputs.CollectChanges(m_variations.GetPendingProperties(), wait);
}

void CAudioPluginInternalsBase::ApplyPendingProperties() {
    m_filter->SetProperties(m_variations.GetPendingProperties());
    m_variations.CopyDirtyValues();
}

void CAudioPluginInternalsBase::LockProcessing() {
    if (m_needsProcessingLock)
        m_filterGate.Lock();
}

void CAudioPluginInternalsBase::UnlockProcessing() {
    if (m_needsProcessingLock)
        m_filterGate.Unlock();
}

void CAudioPluginInternalsBase::ProcessAnyBlock(DSP::ProcessContext& context, bool isSilent) {
    DSP::CFilterPropertiesVariations* const variations = GetPendingVariations(context.frames);
    context.variations = variations;
    // A filter without inputs can make sound from nothing, so silence at the input is no reason to
    // treat its block as silent.
    if (isSilent && m_filter->GetIOConfiguration().GetInputs().GetCount() > 0)
        m_bypassManager.ProcessSilence(context);
    else
        m_bypassManager.Process(context);
    AdvanceOutputSync(context.frames);
    CountFramesForAlarm(context.frames);
    // Must follow the processing, since the context points at these same variations during the
    // block.
    if (variations)
        variations->CopyDirtyValues();
}

DSP::CFilterPropertiesVariations* CAudioPluginInternalsBase::GetPendingVariations(int frames) {
    if (!CollectInputChanges(false))
        return nullptr;
    m_variations.ComputeVariations(frames);
    return &m_variations;
}

void CAudioPluginInternalsBase::CollectDueOutputs() {
    // Resets whichever synchroniser is in charge, so that the next period is counted from here.
    if (m_filterSync)
        m_filterSync->Reset();
    else
        m_ownSync.Reset();
    m_filter->UpdateOutputs();
    m_publishPending = true;
}

bool CAudioPluginInternalsBase::PublishOutputs(bool wait) {
    // A refused publication stays pending, and the next PublishPendingOutputs tries again.
    m_publishPending = !m_outputs.Publish(wait);
    return !m_publishPending;
}

void CAudioPluginInternalsBase::SetBlocksAlarm() {
    // At 44100 Hz this is 4410 frames, so with blocks of 512 the ninth block, at 4608 frames,
    // comes back here. The count restarts even if the alarm is then left alone.
    m_framesUntilAlarm = std::max(Core::SaturateToInt(GetSampleRate() * kAlarmSetMilliseconds / 1000), 1);
    // Rendered faster than they play, most blocks find the alarm set a moment ago, and spare the system's call.
    const uint64_t now = Platform::GetMonotonicTime();
    if (m_alarmSetAt != 0 && now - m_alarmSetAt < kAlarmSetAgainMilliseconds * Platform::kNanosecondsPerMillisecond)
        return;
    // Noted only when the alarm is really set, so skipped calls do not push the next setting
    // further away.
    m_alarmSetAt = now;
    m_blocksAlarm->Set(kBlocksQuietMilliseconds);
}

bool CAudioPluginInternalsBase::UpdateIdleOutputs(int elapsedSteps) {
    // Counted without the lock, which a rendering host must always find free. A block that resets the countdown
    // meanwhile leaves it full.
    if (int steps = m_stepsUntilIdle; steps > 0) {
        // The exchange fails if a block has refilled the countdown since it was read: a 3 turned
        // back into 5 stays 5 and is not overwritten with 2.
        m_stepsUntilIdle.compare_exchange_strong(steps, std::max(steps - elapsedSteps, 0));
        // A full countdown means that a block came since the last step; a partly used one means
        // that none did.
        return steps == kQuietStepsBeforeIdle;
    }
    // A busy gate means a block or a set-up is at work, so this turn is skipped without waiting.
    if (!m_filterGate.TryLock())
        return false;

    // Stands in for the frames that blocks would have counted: 2205 for 50 ms at 44100 Hz.
    AdvanceOutputSync(Core::SaturateToInt(GetSampleRate() * kIdleStepMilliseconds / 1000));
    // There is no block to spread the changes over, so the filter gets them at once, without
    // variations.
    if (CollectInputChanges(false))
        ApplyPendingProperties();
    // A filter's own synchroniser counts blocks, and so stands still now.
    if (!UpdateOutputsIfDue() && m_filterSync) {
        m_filter->UpdateOutputs();
        m_publishPending = true;
    }
    PublishPendingOutputs();
    m_filterGate.Unlock();
    // The countdown was already at zero on entry, so no block had come since the last step.
    return false;
}

} // namespace Quarx::Audio::Plugin
