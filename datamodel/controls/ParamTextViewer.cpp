/*
 * Keeps a parameter's value as formatted text. Changes of the value, the info or the converter
 * lead to `Update`, which notifies when the text differs.
 */
#include "datamodel/controls/ParamTextViewer.h"

#include "datamodel/Helpers.h"

namespace Quarx::DataModel::Controls {

CBaseParamTextViewer::CBaseParamTextViewer(IConstCaptureParam* param)
    : m_converter(Objects::IsDiscreteType(param->GetInfo().GetType()) ? "%.0f" : "%.1f"), m_param(param),
      m_paramListener([this] { Update(); }, [this](bool captured) { NotifyGesture(captured); }) {
    SetParam(param);
    m_converterListener = {m_converter.GetChangedEvent(), [this] { Update(); }};
}

void CBaseParamTextViewer::SetParam(IConstCaptureParam* param) {
    m_param = param;
    m_paramListener.Listen(param);
    m_infoListener = {param->GetInfo().GetChangedEvent(), [this] { OnInfoChanged(); }};
    OnInfoChanged();
}

void CBaseParamTextViewer::Update() {
    // Texts are compared, not values: with "%.1f", 0.51 and 0.52 both read 0.5, and nobody is
    // notified.
    if (StoreIfChanged(m_text, m_converter.GetText(m_param->GetValue())))
        NotifyValueChanged();
}

void CBaseParamTextViewer::OnInfoChanged() {
    // The converter needs the new info before the text is formatted.
    m_converter.SetParamInfo(m_param->GetInfo());
    Update();
}

} // namespace Quarx::DataModel::Controls
