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
    m_entries.push_back({command, RoundUp(periodMilliseconds)});
    UpdateBasePeriod();
}

void CTimerSerializer::KillTimer(Core::ICommand* command, bool deleteCommand) {
    if (!command)
        return;
    bool removed = RemoveFirstEntry(command);
    if (deleteCommand) {
        while (removed)
            removed = RemoveFirstEntry(command);
        delete command;
    }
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
    for (SEntry& entry : m_entries)
        entry.elapsed = 0;
}

void CTimerSerializer::Execute() {
    // A command may add and remove entries, which moves the others: its own entry is not touched after it ran.
    for (m_next = 0; m_next < m_entries.size();) {
        SEntry& entry = m_entries[m_next++];
        entry.elapsed += m_basePeriod;
        if (entry.elapsed >= entry.period) {
            entry.elapsed = 0;
            entry.command->Execute();
        }
    }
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

void CTimerSerializer::UpdateBasePeriod() {
    int32_t basePeriod = m_entries.empty() ? kNoPeriod : 0;
    for (const SEntry& entry : m_entries)
        basePeriod = std::gcd(basePeriod, entry.period);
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
    if (m_enabled && m_basePeriod != kNoPeriod)
        m_provider->SetTimer(m_basePeriod, this);
    else
        m_provider->KillTimer(this, false);
}

} // namespace Quarx::System
