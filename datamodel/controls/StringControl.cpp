#include "datamodel/controls/StringControl.h"

#include "datamodel/Helpers.h"

#include <string>

namespace Quarx::DataModel::Controls {

void CBaseStringViewer::SetSource(IConstCaptureString* source) {
    const std::string previousText = TextOrEmpty(GetValue());
    m_source = source;
    m_sourceListener = {source->GetValueChangedEvent(), [this] { NotifyValueChanged(); }};
    if (previousText != TextOrEmpty(GetValue()))
        NotifyValueChanged();
}

CStringControl::~CStringControl() {
    if (IsCaptured() && IsSourceAlive())
        m_target->Release();
}

void CStringControl::Connect(ICaptureString* target) {
    m_target = target;
    SetSource(target);
}

void CStringControl::SetGesture(bool captured) {
    if (!StoreCaptured(captured))
        return;
    NotifyGesture(captured);
    ForwardGesture(*m_target, captured);
}

} // namespace Quarx::DataModel::Controls
