#pragma once

#include "datamodel/CaptureListener.h"
#include "datamodel/CaptureObject.h"
#include "datamodel/controls/ParamViewerConfig.h"

namespace Quarx::DataModel::Controls {

/// A configuration that follows a parameter and keeps its position. Its gesture is that of its own widget.
/// It runs on the thread on which the parameter notifies.
class IParamViewer : public virtual Core::IConstCapture, public virtual IParamViewerConfig {
public:
    virtual IConstCaptureParam* GetParam() const = 0;
    /// From 0 to 1.
    virtual double GetPosition() const = 0;
    virtual Core::IEventProvider& GetPositionChangedEvent() const = 0;

    /// Mirrors the parameter's gestures, whoever makes them.
    virtual Core::ICapture& GetParamCapture() const = 0;
};

class CBaseParamViewer : public CParamViewerConfig, public virtual IParamViewer, public virtual Core::IUpdate {
public:
    /// The parameter is borrowed and never null, here as in `SetParam`.
    explicit CBaseParamViewer(IConstCaptureParam* param);

    void SetParam(IConstCaptureParam* param);
    IConstCaptureParam* GetParam() const override { return m_param; }
    double GetPosition() const override { return m_position; }
    Core::IEventProvider& GetPositionChangedEvent() const override { return m_positionChangedEvent; }
    Core::ICapture& GetParamCapture() const override { return m_paramGesture; }

    Core::IEventProvider& GetCaptureEvent() const override { return m_ownGesture.GetCaptureEvent(); }
    Core::IEventProvider& GetReleaseEvent() const override { return m_ownGesture.GetReleaseEvent(); }
    bool IsCaptured() const override { return m_ownGesture.IsCaptured(); }

    void Update() override { UpdatePosition(); }

protected:
    void UpdatePosition();
    Core::ICapture& GetOwnGesture() { return m_ownGesture; }
    bool IsParamAlive() const { return m_paramListener.FollowsValue(); }

private:
    IConstCaptureParam* m_param;
    double m_position = 0;
    Core::CCapture m_ownGesture;
    mutable Core::CCapture m_paramGesture;
    mutable Core::CEventProvider m_positionChangedEvent;
    CCaptureListener m_paramListener;
    Core::CConnection m_configListener;
};

/// The viewer that read-only widgets embed.
class CParamViewer : public CBaseParamViewer, public virtual Core::TIConnect<IConstCaptureParam> {
public:
    using CBaseParamViewer::CBaseParamViewer;

    void Connect(IConstCaptureParam* param) override { SetParam(param); }
};

} // namespace Quarx::DataModel::Controls
