/*
 * Carries levels from `Report` to the meter readers. Each reader has its own hold, so taking a
 * peak for one leaves the other's untouched.
 */
#include "rtas-library/ProcessMeters.h"

#include "rtas-library/Process.h"

#include <utility>

void CProcessMeter::Report(int32_t level, bool clipped) {
    for (SHold& hold : m_holds) {
        int32_t peak = hold.peak;
        // A failed exchange reloads `peak`: if level 50 meets a 70 just stored by another thread,
        // the loop ends and 70 stays.
        while (level > peak && !hold.peak.compare_exchange_weak(peak, level)) {
        }
        if (clipped)
            hold.clipped = true;
    }
}

CProcessMeter* CProcessMeters::Get(int32_t index) const {
    return index >= 1 && index <= GetCount() ? m_meters[index - 1].get() : nullptr;
}

int32_t CProcessMeters::CountMetersOfKind(uint8_t kind) const {
    return static_cast<int32_t>(std::ranges::count(m_meters, kind, &CProcessMeter::GetKind));
}

int32_t CProcessMeters::FindNthMeterOfKind(uint8_t kind, int32_t n) const {
    int32_t seen = 0;
    for (int32_t index = 1; index <= GetCount(); ++index) {
        // `seen` grows only on a matching kind: for kinds 1, 2, 1, the second of kind 1 is index
        // 3.
        if (Get(index)->GetKind() == kind && ++seen == n)
            return index;
    }
    return 0;
}

void CProcessMeters::NoteRenderedBlocks() {
    // Asking clears the process's flag, so a new block is noted in all holds at once, or the other
    // reader would miss it.
    if (m_process && m_process->GetKind() == kKindRTAS && !m_process->TakeRenderedFlag())
        return;
    for (const auto& meter : m_meters) {
        for (CProcessMeter::SHold& hold : meter->m_holds)
            hold.rendered = true;
    }
}

void CProcessMeters::Update(EMeterReader reader, std::span<int32_t> values, std::span<uint8_t> clips, int32_t index,
                            int32_t* value, bool reset) {
    NoteRenderedBlocks();
    if (value)
        *value = 0;
    for (size_t i = 0; i < std::min({m_meters.size(), values.size(), clips.size()}); ++i) {
        const bool isAsked = std::cmp_equal(index, i + 1);
        if (!isAsked && index != kAllMeters)
            continue;
        CProcessMeter::SHold& hold = m_meters[i]->GetHold(reader);
        if (reset) {
            hold.peak = 0;
            hold.clipped = false;
        }
        // Without a new block the last level stays: a peak of 80 is shown, and shown again until
        // another block is rendered.
        if (std::exchange(hold.rendered, false) || reset)
            hold.shown = hold.peak.exchange(0);
        values[i] = hold.shown;
        clips[i] = hold.clipped;
        if (isAsked && value)
            *value = hold.shown;
    }
}
