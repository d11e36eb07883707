/*
 * Keeps a parameter's position up to date: a change of its value or of the configuration
 * recomputes it, and listeners hear when it moved.
 */
#include "datamodel/controls/ParamViewer.h"

#include "datamodel/Helpers.h"

namespace Quarx::DataModel::Controls {

CBaseParamViewer::CBaseParamViewer(IConstCaptureParam* param)
    : CParamViewerConfig(param->GetInfo()), m_param(param),
      m_paramListener([this] { UpdatePosition(); },
                      [this](bool captured) { ForwardGesture(m_paramGesture, captured); }),
      m_configListener(GetChangedEvent(), [this] { UpdatePosition(); }) {
    SetParam(param);
}

void CBaseParamViewer::SetParam(IConstCaptureParam* param) {
    // Set first: `SetParamInfo` fires the changed event, whose listener already reads the value of
    // `m_param`.
    m_param = param;
    m_paramListener.Listen(param);
    SetParamInfo(param->GetInfo());
    UpdatePosition();
}

void CBaseParamViewer::UpdatePosition() {
    if (StoreIfChanged(m_position, ValueToPosition(m_param->GetValue(), true)))
        m_positionChangedEvent.Notify();
}

} // namespace Quarx::DataModel::Controls
