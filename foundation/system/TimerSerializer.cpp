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

int32_t GetLateness(int32_t period) {
    return std::min(period / 2 / kResolution * kResolution, CTimerSerializer::kMaxLateness);
}

} // namespace

void CTimerSerializer::SetTimer(int32_t periodMilliseconds, Core::ICommand* command) {
    AddEntry(periodMilliseconds, command, nullptr);
}

void CTimerSerializer::SetFlagTimer(int32_t periodMilliseconds, Core::ICommand* command,
                                    const std::atomic<bool>& flag) {
    AddEntry(periodMilliseconds, command, &flag);
}

void CTimerSerializer::WakeForFlags() {
    m_awake.store(true);
    if (m_provider)
        m_provider->WakeForFlags();
}

void CTimerSerializer::AddEntry(int32_t periodMilliseconds, Core::ICommand* command, const std::atomic<bool>* flag) {
    if (!command)
        return;
    const SNow now = GetNow();
    const int32_t period = RoundUp(periodMilliseconds);
    // One set during a wake is visited by it as at a tick of the base period.
    const int64_t start = m_next ? now.tick - m_basePeriod : now.tick;
    m_entries.push_back({command, period, start + period, flag});
    if (UpdateBasePeriod())
        Restart(now.tick);
    else
        SetNextWake(now);
}

void CTimerSerializer::KillTimer(Core::ICommand* command, bool deleteCommand) {
    if (!command)
        return;
    const SNow now = GetNow();
    bool removed = RemoveFirstEntry(command);
    if (deleteCommand) {
        while (removed)
            removed = RemoveFirstEntry(command);
        delete command;
    }
    if (UpdateBasePeriod())
        Restart(now.tick);
    else
        SetNextWake(now);
}

void CTimerSerializer::Enable(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    Restart(GetNow().tick);
    m_enabledChanged.Notify();
}

void CTimerSerializer::SetTimerProvider(ITimerProvider* provider) {
    Enable(false);
    m_provider = provider;
    Enable(true);
}

void CTimerSerializer::ResetCounters() {
    const int64_t tick = GetNow().tick;
    // The running wake still visits the entries after the next one, as at a tick of the base period.
    for (size_t index = 0; index < m_entries.size(); ++index) {
        SEntry& entry = m_entries[index];
        entry.due = tick + entry.period - (m_next && index >= *m_next ? m_basePeriod : 0);
    }
    if (!m_next)
        Restart(tick);
}

void CTimerSerializer::SetGathering(bool gathering) {
    if (std::exchange(m_gathering, gathering) != gathering)
        SetNextWake(GetNow());
}

void CTimerSerializer::Execute() {
    // A tick of a timer already unset runs what a tick of the base period would.
    const int64_t time = m_period == kNever ? m_time + m_basePeriod : m_wake;
    m_time = time;
    m_watch.Start();
    if (m_period != kNever)
        m_wake = time + m_period;
    // A command may add and remove entries, which moves the others: its own entry is not touched after it ran.
    for (m_next = 0; *m_next < m_entries.size();) {
        SEntry& entry = m_entries[(*m_next)++];
        // A sleeping entry keeps its date, and runs as soon as it wakes.
        if (entry.due <= time && !entry.IsAsleep()) {
            // A gathered entry ran late within its own period, whose times it keeps.
            const int64_t next = entry.due + entry.period;
            entry.due = m_gathering && next > time ? next : time + entry.period;
            entry.command->Execute();
        }
    }
    m_next.reset();
    SetNextWake({time});
}

CTimerSerializer::SNow CTimerSerializer::GetNow() const {
    if (m_next || m_wake == kNever)
        return {m_time};
    const auto elapsed = static_cast<int64_t>(m_watch.GetElapsedMilliseconds());
    // Short of the wake that is due, which runs what falls due then.
    const int64_t ticks =
        std::clamp<int64_t>(elapsed / m_basePeriod, 0, std::max<int64_t>((m_wake - m_time) / m_basePeriod - 1, 0));
    const int64_t sinceTick = std::clamp<int64_t>(elapsed - ticks * m_basePeriod, 0, m_basePeriod - 1);
    return {m_time + ticks * m_basePeriod, sinceTick};
}

void CTimerSerializer::SetNextWake(SNow now) {
    if (!m_provider)
        return;
    if (!m_enabled || m_entries.empty()) {
        if (m_period == kNever)
            return;
        m_time = now.tick;
        m_wake = kNever;
        m_period = kNever;
        m_provider->KillTimer(this, false);
        return;
    }
    if (m_next)
        return;
    std::optional<int64_t> due = GetNextDue();
    if (!due) {
        // Lowered before the flags are looked at again, so that one raised meanwhile either shows here or raises the
        // shared timer's own after this.
        m_awake.store(false);
        due = GetNextDue();
    }
    if (due)
        m_awake.store(true);
    // While everything sleeps, the shared timer keeps ticking at the base period for a provider that cannot sleep
    // through it, as each entry would.
    const int64_t wake = due ? std::max(*due, now.tick + kResolution) : now.tick + m_basePeriod;
    if (wake == m_wake)
        return;
    m_wake = wake;
    m_period = std::clamp<int64_t>(wake - now.tick - now.sinceTick, 1, std::numeric_limits<int32_t>::max());
    m_provider->SetFlagTimer(static_cast<int32_t>(m_period), this, m_awake);
}

std::optional<int64_t> CTimerSerializer::GetNextDue() const {
    std::optional<int64_t> earliest;
    for (const SEntry& entry : m_entries)
        if (!entry.IsAsleep())
            earliest = std::min(earliest.value_or(entry.due), entry.due);
    if (!earliest || !m_gathering)
        return earliest;
    int64_t deadline = std::numeric_limits<int64_t>::max();
    for (const SEntry& entry : m_entries)
        if (!entry.IsAsleep())
            deadline = std::min(deadline, entry.due + GetLateness(entry.period));
    int64_t latest = *earliest;
    for (const SEntry& entry : m_entries)
        if (entry.due <= deadline && !entry.IsAsleep())
            latest = std::max(latest, entry.due);
    return latest;
}

void CTimerSerializer::Restart(int64_t tick) {
    m_time = tick;
    m_watch.Start();
    // Outside a wake the shared timer's phase no longer holds: it is set anew.
    if (!m_next)
        m_wake = kNever;
    SetNextWake({tick});
}

bool CTimerSerializer::UpdateBasePeriod() {
    int32_t basePeriod = 0;
    for (const SEntry& entry : m_entries)
        basePeriod = std::gcd(basePeriod, entry.period);
    return std::exchange(m_basePeriod, basePeriod) != basePeriod;
}

bool CTimerSerializer::RemoveFirstEntry(Core::ICommand* command) {
    const auto entry = std::ranges::find(m_entries, command, &SEntry::command);
    if (entry == m_entries.end())
        return false;
    // The entries after it move down by one, the next one of a running tick among them.
    if (m_next && static_cast<size_t>(entry - m_entries.begin()) < *m_next)
        --*m_next;
    m_entries.erase(entry);
    return true;
}

} // namespace Quarx::System
