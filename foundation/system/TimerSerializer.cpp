#include "foundation/system/TimerSerializer.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace Quarx::System {
namespace {

constexpr int32_t kResolution = 10;

int32_t RoundUp(int32_t period) {
    period = std::clamp(period, kResolution, std::numeric_limits<int32_t>::max() - kResolution);
    return (period + kResolution - 1) / kResolution * kResolution;
}

} // namespace

void CTimerSerializer::SetTimer(int32_t periodMilliseconds, Core::ICommand* command) {
    if (!command)
        return;
    const bool sleeping = IsSleeping();
    const SSlept slept = sleeping ? GetSlept() : SSlept{};
    Credit(slept.credit);
    m_credited += slept.credit;
    // One set during a wake is visited by it as at a tick of the base period.
    const int64_t elapsed = m_tickCredit == kNoPeriod ? 0 : m_basePeriod - m_tickCredit;
    m_entries.push_back({command, RoundUp(periodMilliseconds), elapsed});
    const int32_t basePeriod = m_basePeriod;
    UpdateBasePeriod();
    // The next wake may now be due sooner: the shared timer is set again, to the same ticks of the base period.
    if (sleeping && basePeriod == m_basePeriod)
        Rearm(slept.sinceTick);
}

void CTimerSerializer::KillTimer(Core::ICommand* command, bool deleteCommand) {
    if (!command)
        return;
    const int64_t slept = IsSleeping() ? GetSlept().credit : 0;
    bool removed = RemoveFirstEntry(command);
    if (deleteCommand) {
        while (removed)
            removed = RemoveFirstEntry(command);
        delete command;
    }
    // The shared timer is set anew only for another base period, whose ticks start now.
    if (slept > 0 && ComputeBasePeriod() != m_basePeriod)
        Credit(slept);
    UpdateBasePeriod();
}

void CTimerSerializer::Enable(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    UpdateRegistration();
    m_enabledChanged.Notify();
}

void CTimerSerializer::SetTimerProvider(ITimerProvider* provider) {
    Enable(false);
    m_provider = provider;
    Enable(true);
}

void CTimerSerializer::ResetCounters() {
    if (m_tickCredit == kNoPeriod) {
        for (SEntry& entry : m_entries)
            entry.elapsed = 0;
        if (m_wait != kNoPeriod)
            Register();
        return;
    }
    // The running wake still visits the entries after the next one, as at a tick of the base period.
    for (size_t index = 0; index < m_entries.size(); ++index)
        m_entries[index].elapsed = index < m_next ? 0 : m_basePeriod - m_tickCredit;
}

void CTimerSerializer::Execute() {
    m_credited = 0;
    m_sleep.Start();
    m_tickCredit = m_wait == kNoPeriod ? m_basePeriod : m_credit;
    // A command may add and remove entries, which moves the others: its own entry is not touched after it ran.
    for (m_next = 0; m_next < m_entries.size();) {
        SEntry& entry = m_entries[m_next++];
        entry.elapsed += m_tickCredit;
        if (entry.elapsed >= entry.period) {
            entry.elapsed = 0;
            entry.command->Execute();
        }
    }
    m_tickCredit = kNoPeriod;
    Reschedule();
}

int32_t CTimerSerializer::GetNextWait() const {
    int64_t wait = std::numeric_limits<int32_t>::max();
    for (const SEntry& entry : m_entries)
        wait = std::min(wait, entry.period - entry.elapsed);
    return static_cast<int32_t>(std::max<int64_t>(wait, kResolution));
}

void CTimerSerializer::Reschedule() {
    if (!m_provider || m_wait == kNoPeriod || m_entries.empty())
        return;
    m_credit = GetNextWait();
    if (m_credit != m_wait) {
        m_wait = m_credit;
        m_provider->SetTimer(m_wait, this);
    }
}

void CTimerSerializer::Register() {
    m_sleep.Start();
    m_credited = 0;
    Rearm(0);
}

void CTimerSerializer::Rearm(int32_t sinceTick) {
    if (!m_provider)
        return;
    m_credit = GetNextWait();
    m_wait = std::max(m_credit - sinceTick, 1);
    m_provider->SetTimer(m_wait, this);
}

bool CTimerSerializer::IsSleeping() const {
    return m_tickCredit == kNoPeriod && m_wait != kNoPeriod;
}

CTimerSerializer::SSlept CTimerSerializer::GetSlept() const {
    const auto slept = static_cast<int64_t>(m_sleep.GetElapsedMilliseconds()) - m_credited;
    // Short of the wake that is due, which credits the whole wait: no entry falls due.
    const int64_t ticks = std::clamp<int64_t>(slept / m_basePeriod, 0, std::max(m_credit / m_basePeriod - 1, 0));
    const int64_t credit = ticks * m_basePeriod;
    return {credit, static_cast<int32_t>(std::clamp<int64_t>(slept - credit, 0, m_basePeriod - 1))};
}

void CTimerSerializer::Credit(int64_t milliseconds) {
    for (SEntry& entry : m_entries)
        entry.elapsed += milliseconds;
}

bool CTimerSerializer::RemoveFirstEntry(Core::ICommand* command) {
    const auto entry = std::ranges::find(m_entries, command, &SEntry::command);
    if (entry == m_entries.end())
        return false;
    // The entries after it move down by one, the next one of a running tick among them.
    if (static_cast<size_t>(entry - m_entries.begin()) < m_next)
        --m_next;
    m_entries.erase(entry);
    return true;
}

int32_t CTimerSerializer::ComputeBasePeriod() const {
    int32_t basePeriod = m_entries.empty() ? kNoPeriod : 0;
    for (const SEntry& entry : m_entries)
        basePeriod = std::gcd(basePeriod, entry.period);
    return basePeriod;
}

void CTimerSerializer::UpdateBasePeriod() {
    const int32_t basePeriod = ComputeBasePeriod();
    if (basePeriod == m_basePeriod)
        return;

    m_basePeriod = basePeriod;
    if (basePeriod == kNoPeriod) {
        UpdateRegistration();
    } else if (m_enabled) {
        Enable(false);
        Enable(true);
    }
}

void CTimerSerializer::UpdateRegistration() {
    if (!m_provider)
        return;
    if (m_enabled && m_basePeriod != kNoPeriod) {
        Register();
    } else {
        m_wait = kNoPeriod;
        m_provider->KillTimer(this, false);
    }
}

} // namespace Quarx::System
