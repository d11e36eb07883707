#pragma once

#include "datamodel/CaptureObject.h"
#include "datamodel/controls/ParamViewerConfig.h"
#include "foundation/core/Connection.h"

#include <array>
#include <utility>
#include <vector>

namespace Quarx::DataModel::Controls {

/// [main] The model side of a display of a curve or surface. It maps each axis to positions from 0 to 1 and gathers the
/// events that a drawing needs. The gesture is that of the connected object.
class IFunctionViewer : public virtual Core::IConstCapture {
public:
    virtual CParamViewerConfig& GetXConfig() = 0;
    virtual const CParamViewerConfig& GetXConfigConst() const = 0;
    virtual CParamViewerConfig& GetYConfig() = 0;
    virtual const CParamViewerConfig& GetYConfigConst() const = 0;

    /// Gives every axis the steps count that its description implies.
    virtual void Refresh() = 0;

    /// Fired whenever what a drawing shows may have changed.
    virtual Core::IEventProvider& GetChangedEvent() const = 0;
    /// Fired, before the changed event, when an axis or the orientation changed.
    virtual Core::IEventProvider& GetScaleChangedEvent() const = 0;
    /// Fired when the zoom of an axis changed.
    virtual Core::IEventProvider& GetDisplayChangedEvent() const = 0;

    /// Where nobody listens to the changed event, stops following the object's values until `Resume`, also those of an
    /// object connected meanwhile, so that their changes touch nothing of the viewer; answers whether it did. Resuming
    /// tells of no change: who listens again takes the values anew.
    virtual bool PauseWhileUnheard() = 0;
    virtual void Resume() = 0;
};

inline std::array<const Objects::IConstParamInfo*, 2> GetAxes(const Objects::IConstCurveInfo& info) {
    return {&info.GetXInfo(), &info.GetYInfo()};
}

inline std::array<const Objects::IConstParamInfo*, 3> GetAxes(const Objects::IConstSurfaceInfo& info) {
    return {&info.GetXInfo(), &info.GetYInfo(), &info.GetZInfo()};
}

/// What the curve viewer and the surface viewer share. The object is never null, and outlives its connection.
template <class Object>
class TFunctionViewer : public virtual IFunctionViewer,
                        public virtual Core::IUpdate,
                        public virtual Core::TIConnect<Object> {
public:
    TFunctionViewer(const TFunctionViewer&) = delete;
    TFunctionViewer& operator=(const TFunctionViewer&) = delete;

    Core::IEventProvider& GetCaptureEvent() const override { return m_captured; }
    Core::IEventProvider& GetReleaseEvent() const override { return m_released; }
    bool IsCaptured() const override { return m_object->IsCaptured(); }

    CParamViewerConfig& GetXConfig() override { return *m_axes[0]; }
    const CParamViewerConfig& GetXConfigConst() const override { return *m_axes[0]; }
    CParamViewerConfig& GetYConfig() override { return *m_axes[1]; }
    const CParamViewerConfig& GetYConfigConst() const override { return *m_axes[1]; }

    void Refresh() override {
        for (const auto& axis : m_axes)
            axis->ResetStepsCount();
    }

    Core::IEventProvider& GetChangedEvent() const override { return m_changed; }
    Core::IEventProvider& GetScaleChangedEvent() const override { return m_scaleChanged; }
    Core::IEventProvider& GetDisplayChangedEvent() const override { return m_displayChanged; }

    bool PauseWhileUnheard() override {
        if (!m_paused && !m_changed.HasListeners()) {
            m_objectConnections[kValueConnection].Disconnect();
            m_paused = true;
        }
        return m_paused;
    }

    void Resume() override {
        if (std::exchange(m_paused, false))
            m_objectConnections[kValueConnection] = FollowValues(*m_object);
    }

    void Update() override { m_changed.Notify(); }

    void Connect(Object* object) override {
        Follow(*object);
        const auto descriptions = GetAxes(object->GetInfo());
        for (std::size_t axis = 0; axis < descriptions.size(); ++axis)
            m_axes[axis]->SetParamInfo(*descriptions[axis]);
        m_changed.Notify();
    }

protected:
    explicit TFunctionViewer(Object* object) {
        for (const Objects::IConstParamInfo* description : GetAxes(object->GetInfo())) {
            CParamViewerConfig& axis = *m_axes.emplace_back(std::make_unique<CParamViewerConfig>(*description));
            m_axisConnections.emplace_back(axis.GetChangedEvent(), [this] { OnScaleChanged(); });
            m_axisConnections.emplace_back(axis.GetZoomChangedEvent(), [this] { m_displayChanged.Notify(); });
        }
        Follow(*object);
    }

    Object* GetObject() const { return m_object; }
    CParamViewerConfig& GetAxis(std::size_t index) const { return *m_axes[index]; }

    void OnScaleChanged() {
        m_scaleChanged.Notify();
        m_changed.Notify();
    }

private:
    /// Where the connection to the object's values lies among the object's connections.
    static constexpr std::size_t kValueConnection = 0;

    Core::CConnection FollowValues(Object& object) {
        return {object.GetValueChangedEvent(), [this] { Update(); }};
    }

    void Follow(Object& object) {
        m_object = &object;
        m_objectConnections.clear();
        m_objectConnections.push_back(m_paused ? Core::CConnection() : FollowValues(object));
        m_objectConnections.emplace_back(object.GetCaptureEvent(), [this] { m_captured.Notify(); });
        m_objectConnections.emplace_back(object.GetReleaseEvent(), [this] { m_released.Notify(); });
    }

    Object* m_object = nullptr;
    std::vector<std::unique_ptr<CParamViewerConfig>> m_axes;
    mutable Core::CEventProvider m_changed;
    mutable Core::CEventProvider m_captured;
    mutable Core::CEventProvider m_released;
    mutable Core::CEventProvider m_scaleChanged;
    mutable Core::CEventProvider m_displayChanged;
    std::vector<Core::CConnection> m_axisConnections;
    std::vector<Core::CConnection> m_objectConnections;
    bool m_paused = false;
};

} // namespace Quarx::DataModel::Controls
