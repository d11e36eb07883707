#pragma once

#include "datamodel/CaptureListener.h"
#include "datamodel/CaptureObject.h"
#include "datamodel/Helpers.h"
#include "datamodel/links/BaseLink.h"

namespace Quarx::DataModel {

/// Makes a target follow a source, value and gestures alike. It borrows both, and either may be null.
template <class Source, class Target>
class TBaseCaptureObjectLink : public CBaseLink {
public:
    TBaseCaptureObjectLink(Source* source, Target* target) : m_source(source), m_target(target) {
        m_sourceListener.Listen(source);
    }

    /// Switches a link that is on off and on again around the change.
    void SetSource(Source* source) {
        const bool wasEnabled = IsEnabled();
        Enable(false);
        OnSourceDetaching();
        m_source = source;
        m_sourceListener.Listen(source);
        OnSourceAttached();
        Enable(wasEnabled);
    }

    void SetTarget(Target* target) {
        OnTargetDetaching();
        m_target = target;
        OnTargetAttached();
        if (target && !IsModifyOnly())
            OnSourceChanged();
    }

    Source* GetSource() const { return m_source; }
    Target* GetTarget() const { return m_target; }

    /// Switching on brings the target in line with the source; switching off ends a gesture begun on the target.
    void Enable(bool enable) override {
        if (!StoreEnabled(enable))
            return;
        if (m_source && enable)
            StartFollowing();
        else if (m_source)
            StopFollowing();
        NotifyEnabledChanged();
    }

    /// Pausing leaves a gesture open on the target until the link resumes.
    void SetPaused(bool paused) override {
        if (!StorePaused(paused) || !IsActive() || !m_source)
            return;
        StopFollowing();
        StartFollowing();
    }

    /// Forgets both ends. A gesture that is open on the target stays open.
    void Disconnect() override {
        SetTarget(nullptr);
        SetSource(nullptr);
    }

    /// Writes the target from the source, whether or not the link is on.
    virtual void Update() = 0;

protected:
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnSourceDetaching() {}
    virtual void OnSourceAttached() {}
    virtual void OnTargetDetaching() {}
    virtual void OnTargetAttached() {}
    virtual void OnSourceCaptured() { PassGesture(true); }
    virtual void OnSourceReleased() { PassGesture(false); }

    void OnSourceChanged() {
        if (IsActive())
            Update();
    }

    /// What an option's setter calls after a change.
    void UpdateUnlessModifyOnly() {
        if (!IsModifyOnly())
            Update();
    }

    bool IsCaptureForwarded() const { return m_captureForwarded; }

    void EndForwardedGesture() {
        if (std::exchange(m_captureForwarded, false) && m_target)
            m_target->Release();
    }

private:
    void PassGesture(bool captured) {
        if (!IsActive() || !m_target)
            return;
        m_captureForwarded = captured;
        ForwardGesture(*m_target, captured);
    }

    void StartFollowing() {
        if (m_source->IsCaptured())
            OnSourceCaptured();
        OnEnabled();
        if (!IsModifyOnly())
            OnSourceChanged();
    }

    void StopFollowing() {
        EndForwardedGesture();
        OnDisabled();
    }

    Source* m_source;
    Target* m_target;
    bool m_captureForwarded = false;
    CCaptureListener m_sourceListener{[this] { OnSourceChanged(); },
                                      [this](bool captured) { captured ? OnSourceCaptured() : OnSourceReleased(); }};
};

/// The link that copies the value unchanged.
template <class Source, class Target>
class TCaptureObjectLink : public TBaseCaptureObjectLink<Source, Target> {
public:
    explicit TCaptureObjectLink(Source* source = nullptr, Target* target = nullptr)
        : TBaseCaptureObjectLink<Source, Target>(source, target) {}

    void Update() override {
        if (this->GetSource() && this->GetTarget())
            this->GetTarget()->SetValue(this->GetSource()->GetValue());
    }
};

namespace Objects {

using CCaptureStringLink = TCaptureObjectLink<IConstCaptureString, ICaptureString>;
using CCaptureCurveLink = TCaptureObjectLink<IConstCaptureCurve, ICaptureCurve>;
using CCaptureSurfaceLink = TCaptureObjectLink<IConstCaptureSurface, ICaptureSurface>;
using CCaptureCustomPropertyLink = TCaptureObjectLink<IConstCaptureCustomProperty, ICaptureCustomProperty>;

} // namespace Objects

} // namespace Quarx::DataModel
