#pragma once

#include "datamodel/CaptureListener.h"
#include "datamodel/CaptureObject.h"
#include "datamodel/links/BaseLink.h"
#include "datamodel/links/ParamMapping.h"

namespace Quarx::DataModel::Objects {

/// Keeps two parameters in step in both directions. The mapping leads from parameter 1 to parameter 2, and parameter 1
/// wins whenever the connection is switched on, resumed or set up anew. Pausing stops the values but not the gestures.
class CCaptureParamConnection : public CBaseLink, public CRelativeParamMapping {
public:
    /// Borrows both, and either may be null. Mind the order.
    explicit CCaptureParamConnection(ICaptureParam* param2 = nullptr, ICaptureParam* param1 = nullptr);
    ~CCaptureParamConnection() override { CCaptureParamConnection::Enable(false); }

    void SetParam1(ICaptureParam* param) { SetParam(m_first, param); }
    void SetParam2(ICaptureParam* param) { SetParam(m_second, param); }

    /// With the constraint, a value that the other side cannot take is pushed back.
    void SetConstraint(bool constraint) { m_constraint = constraint; }

    void Enable(bool enable) override;
    void SetPaused(bool paused) override { PauseOrRestart(paused); }
    void Disconnect() override;

private:
    struct Side {
        ICaptureParam* param;
        CCaptureListener listener;
        double lastValue = 0;
        bool capturedByConnection = false;
    };

    Side MakeSide(ICaptureParam* param, Side& self, Side& other);
    void SetParam(Side& side, ICaptureParam* param);
    bool HasBothParams() const { return m_first.param && m_second.param; }
    void StartListening();
    void StopListening();
    void OnMappingChanged() override;
    static void PassGesture(Side& to, bool captured);
    void Transfer(Side& from, Side& to);
    void WriteAbsolute(Side& from, Side& to);
    double MapFrom(const Side& from, double value) const;
    void RememberValues();

    Side m_first;
    Side m_second;
    bool m_constraint = false;
    /// The transfers in progress: more than one means an echo.
    int m_depth = 0;
    double m_lastWritten = 0;
};

} // namespace Quarx::DataModel::Objects
