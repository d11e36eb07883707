#pragma once

#include "datamodel/Interfaces.h"
#include "datamodel/info/ParamInfo.h"
#include "datamodel/info/ResponseCurve.h"
#include "foundation/core/Connection.h"

#include <span>

namespace Quarx::DataModel::Controls {

/// How a parameter's values lie along a widget's travel, whose positions run from 0 to 1.
/// A value goes through the scale, the response curve, the reversal, the steps and the zoom, in this order.
class IParamViewerConfig : public virtual IReverse {
public:
    virtual const Objects::IConstParamInfo& GetParamInfo() const = 0;

    /// Takes one of EParamValueCurve.
    virtual void SetResponseCurve(int code) = 0;
    /// Borrows both. The curve leads from the position towards the value.
    virtual void SetResponseFunctions(const Math::IFunction* curve, const Math::IFunction* inverse) = 0;
    /// The logarithmic scale holds over the description's mapper.
    virtual void SetLogScale(bool logarithmic) = 0;
    /// Without the description's mapper the scale is linear.
    virtual void SetUsePositionMapper(bool use) = 0;

    /// The magnification is never below 1.
    virtual void SetZoom(double zoom) = 0;
    virtual double GetZoom() const = 0;
    /// Where the zoomed window lies: 0 at the start of the range, 1 at its end.
    virtual void SetZoomOffset(double offset) = 0;
    virtual double GetZoomOffset() const = 0;

    /// Whether zooming in divides the steps further.
    virtual void SetZoomSteps(bool zoomSteps) = 0;
    virtual bool GetZoomSteps() const = 0;
    /// With a base above 1 the steps are divided by its powers only.
    virtual void SetZoomStepsBase(int base) = 0;
    /// The finest division of a step; -1 for no limit.
    virtual void SetZoomStepsMax(int maximum) = 0;

    /// The number of evenly spaced positions, or kContinuousSteps. A discrete type limits it to its own count.
    virtual void SetStepsCount(int count) = 0;
    virtual int GetStepsCount() const = 0;
    /// The steps over the whole range at the present zoom.
    virtual int GetZoomedStepsCount() const = 0;
    /// The steps inside the zoomed window.
    virtual double GetVisibleStepsCount() const = 0;
    virtual void ResetStepsCount() = 0;

    virtual double GetDefaultPosition(bool clamp) const = 0;
    /// The positions of the range's two ends, the lower position first also when reversed.
    virtual double GetMinPosition(bool clamp) const = 0;
    virtual double GetMaxPosition(bool clamp) const = 0;

    /// With `clamp` the result is within 0 to 1, and 0 for a value that has no position.
    virtual double ValueToPosition(double value, bool clamp) const = 0;
    /// The result suits the parameter's type but is not clamped to its range.
    virtual double PositionToValue(double position) const = 0;

    /// Fires after any change of the conversion, and after the more special events.
    virtual Core::IEventProvider& GetChangedEvent() const = 0;
    virtual Core::IEventProvider& GetZoomChangedEvent() const = 0;
    virtual Core::IEventProvider& GetZoomOffsetChangedEvent() const = 0;
    /// Fires when another description is followed.
    virtual Core::IEventProvider& GetParamInfoChangedEvent() const = 0;
};

class CParamViewerConfig : public virtual IParamViewerConfig {
public:
    /// Borrows the description and follows its changes.
    explicit CParamViewerConfig(const Objects::IConstParamInfo& info) { SetParamInfo(info); }
    CParamViewerConfig(const CParamViewerConfig&) = delete;

    void SetParamInfo(const Objects::IConstParamInfo& info);
    const Objects::IConstParamInfo& GetParamInfo() const override { return *m_info; }

    void SetReverse(bool reverse) override;
    bool IsReverse() const override { return m_reverse; }
    void SetResponseCurve(int code) override;
    void SetResponseFunctions(const Math::IFunction* curve, const Math::IFunction* inverse) override;
    void SetLogScale(bool logarithmic) override;
    void SetUsePositionMapper(bool use) override;

    void SetZoom(double zoom) override;
    double GetZoom() const override { return m_zoom; }
    void SetZoomOffset(double offset) override;
    double GetZoomOffset() const override { return m_zoomOffset; }
    void SetZoomSteps(bool zoomSteps) override;
    bool GetZoomSteps() const override { return m_zoomSteps; }
    void SetZoomStepsBase(int base) override;
    void SetZoomStepsMax(int maximum) override;

    void SetStepsCount(int count) override;
    int GetStepsCount() const override { return m_stepsCount; }
    int GetZoomedStepsCount() const override;
    double GetVisibleStepsCount() const override;
    void ResetStepsCount() override { SetStepsCount(GetTypeStepsCount()); }

    double GetDefaultPosition(bool clamp) const override;
    double GetMinPosition(bool clamp) const override;
    double GetMaxPosition(bool clamp) const override;
    double ValueToPosition(double value, bool clamp) const override;
    /// `ValueToPosition` of each value, in place, with what the values share looked up once.
    void ValuesToPositions(std::span<double> values, bool clamp) const;
    double PositionToValue(double position) const override;

    Core::IEventProvider& GetChangedEvent() const override { return m_changedEvent; }
    Core::IEventProvider& GetReverseChangedEvent() const override { return m_reverseChangedEvent; }
    Core::IEventProvider& GetZoomChangedEvent() const override { return m_zoomChangedEvent; }
    Core::IEventProvider& GetZoomOffsetChangedEvent() const override { return m_zoomOffsetChangedEvent; }
    Core::IEventProvider& GetParamInfoChangedEvent() const override { return m_paramInfoChangedEvent; }

protected:
    /// `SetStepsCount` without the event.
    void ApplyStepsCount(int count);

private:
    static constexpr int kNoLimit = -1;

    template <class T>
    void Change(T& setting, T value, Core::CEventProvider* ownEvent = nullptr);
    void Recompute();
    int GetTypeStepsCount() const;
    double GetStepDivision() const;
    double GetZoomShift() const { return (m_zoom - 1) * m_zoomOffset; }
    /// What `SnapToIntervals` takes where positions are not snapped.
    static constexpr int kNoSnap = -1;

    /// The rest of `ValueToPosition`, from the normalised value on.
    double FromNormalized(double normalized, double zoomShift, bool clamp) const;
    double FromNormalized(double normalized, double zoomShift, int snapIntervals, bool clamp) const;
    /// The rest of it from the value that the response curve gives on.
    double FromBent(double bent, double zoomShift, int snapIntervals, bool clamp) const;
    double SnapToStep(double position) const;
    /// The intervals between the steps that positions snap to, none or more, or `kNoSnap`.
    int GetSnapIntervals() const;
    static double SnapToIntervals(double position, int intervals);
    double Normalize(double value) const;
    double Denormalize(double normalized) const;

    const Objects::IConstParamInfo* m_info = nullptr;
    const Math::IFunction* m_curve = GetResponseCurve(Objects::kCurveLinear).curve;
    const Math::IFunction* m_inverseCurve = m_curve;
    bool m_reverse = false;
    bool m_logarithmic = false;
    bool m_usePositionMapper = true;
    bool m_zoomSteps = false;
    int m_stepsCount = Objects::kContinuousSteps;
    int m_zoomStepsBase = 1;
    int m_zoomStepsMax = kNoLimit;
    double m_zoom = 1;
    double m_zoomOffset = 0;

    double m_minimum = 0;
    double m_maximum = 0;
    double m_inverseRange = 0;
    double m_rangeRatio = 1;
    double m_inverseLogRange = 0;

    mutable Core::CEventProvider m_changedEvent;
    mutable Core::CEventProvider m_reverseChangedEvent;
    mutable Core::CEventProvider m_zoomChangedEvent;
    mutable Core::CEventProvider m_zoomOffsetChangedEvent;
    mutable Core::CEventProvider m_paramInfoChangedEvent;
    Core::CConnection m_infoListener;
};

} // namespace Quarx::DataModel::Controls
