/*
 * Converts the source's value to text on each update and keeps the converter's description in step
 * with the source's.
 */
#include "datamodel/links/CaptureParamToStringLink.h"

namespace Quarx::DataModel::Objects {

CCaptureParamToStringLink::CCaptureParamToStringLink(IConstCaptureParam* source, ICaptureString* target)
    : TBaseCaptureObjectLink(source, target) {
    // The base constructor cannot reach this override, so it is called here. The converter's
    // listener follows it, so that this first description writes no text.
    CCaptureParamToStringLink::OnSourceAttached();
    m_converterListener = {m_converter.GetChangedEvent(), [this] { UpdateUnlessModifyOnly(); }};
}

void CCaptureParamToStringLink::Update() {
    if (GetSource() && GetTarget())
        GetTarget()->SetValue(m_converter.GetText(GetSource()->GetValue()).c_str());
}

void CCaptureParamToStringLink::OnSourceAttached() {
    if (GetSource())
        m_sourceInfoListener = {GetSource()->GetInfo().GetChangedEvent(), [this] { OnSourceInfoChanged(); }};
    OnSourceInfoChanged();
}

void CCaptureParamToStringLink::OnSourceInfoChanged() {
    // Without a source, a default description replaces the previous one.
    if (GetSource())
        m_converter.SetParamInfo(GetSource()->GetInfo());
    else
        m_converter.SetParamInfo(CParamInfo());
}

} // namespace Quarx::DataModel::Objects
