#pragma once

#include "datamodel/CaptureListener.h"
#include "datamodel/CaptureObject.h"
#include "datamodel/links/BaseLink.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace Quarx::DataModel {

/// Combines any number of sources into one value for any number of targets, and passes a source's gestures on to
/// them. It borrows all of them; an object may be both a source and a target.
template <class Source, class Target>
class TMultipleCaptureObjectLink : public CBaseLink {
public:
    /// Switches off first, so that listeners of the enabled state hear the end; targets are neither released nor
    /// written.
    ~TMultipleCaptureObjectLink() override {
        Enable(false);
        RemoveAllSources();
    }

    /// Both ignore null, and write the targets at once when the link is active and not modify-only. A source added
    /// again counts again in the combined value, and the link follows it once.
    void AddSource(Source* source) {
        if (!source)
            return;
        m_sources.push_back(source);
        if (m_additions[source]++ == 0) {
            m_listeners.emplace_back([this, source] { UpdateOnce(source); },
                                     [this, source](bool captured) { PassGesture(source, captured); });
            m_listeners.back().Listen(source);
            m_followed.push_back(source);
        }
        if (!IsModifyOnly())
            UpdateOnce(source);
    }

    void AddTarget(Target* target) {
        if (!target)
            return;
        m_targets.push_back(target);
        if (!IsModifyOnly())
            UpdateOnce(nullptr);
    }

    /// Each undoes one addition and writes no value. The gesture of a source ends with it.
    void RemoveSource(Source* source) {
        const auto found = std::ranges::find(m_sources, source);
        if (found == m_sources.end())
            return;
        m_sources.erase(found);
        if (const auto additions = m_additions.find(source); --additions->second == 0) {
            m_additions.erase(additions);
            const auto followed = std::ranges::find(m_followed, source);
            m_listeners.erase(m_listeners.begin() + (followed - m_followed.begin()));
            m_followed.erase(followed);
        }
        if (source->IsCaptured())
            PassGesture(source, false);
    }

    void RemoveTarget(Target* target) {
        if (const auto found = std::ranges::find(m_targets, target); found != m_targets.end())
            m_targets.erase(found);
    }

    void RemoveAllSources() {
        m_listeners.clear();
        m_followed.clear();
        m_additions.clear();
        m_sources.clear();
    }

    /// Switching off touches no target: captured targets stay captured.
    void Enable(bool enable) override {
        if (!StoreEnabled(enable))
            return;
        if (enable && std::ranges::any_of(m_sources, [](const Source* source) { return source->IsCaptured(); }))
            PassGesture(nullptr, true);
        if (!IsModifyOnly())
            UpdateOnce(nullptr);
        NotifyEnabledChanged();
    }

    void SetPaused(bool paused) override { PauseOrRestart(paused); }

    void Disconnect() override {
        m_targets.clear();
        RemoveAllSources();
    }

    /// Writes the targets, whether or not the link is on. `cause` is the source that changed, or null.
    virtual void Update(Source* cause) = 0;

protected:
    const std::vector<Source*>& GetSources() const { return m_sources; }

    /// Visits the targets but for `excluded`. The visit may change the link.
    template <class Visit>
    void ForEachTarget(const Source* excluded, Visit visit) {
        for (size_t index = 0; index < m_targets.size(); ++index) {
            if (m_targets[index] != excluded)
                visit(*m_targets[index]);
        }
    }

    /// What an option's setter calls after a change. It writes also while the link is paused.
    void UpdateAfterSetting() {
        if (IsEnabled() && !IsModifyOnly())
            Update(nullptr);
    }

private:
    void UpdateOnce(Source* cause) {
        if (!IsActive() || m_updating)
            return;
        const CScopedFlag updating(m_updating);
        Update(cause);
    }

    void PassGesture(const Source* cause, bool captured) {
        bool& passing = captured ? m_capturing : m_releasing;
        if (!IsActive() || passing)
            return;
        const CScopedFlag guard(passing);
        ForEachTarget(cause, [captured](Target& target) {
            if (target.IsCaptured() != captured)
                ForwardGesture(target, captured);
        });
    }

    std::vector<Source*> m_sources;
    std::vector<Target*> m_targets;
    bool m_updating = false;
    bool m_capturing = false;
    bool m_releasing = false;
    /// One listener for each source however often it was added, beside the source that it follows.
    std::vector<CCaptureListener> m_listeners;
    std::vector<Source*> m_followed;
    std::unordered_map<Source*, std::size_t> m_additions;
};

} // namespace Quarx::DataModel
