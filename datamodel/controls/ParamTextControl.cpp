#include "datamodel/controls/ParamTextControl.h"

#include "datamodel/Helpers.h"

namespace Quarx::DataModel::Controls {

void CParamTextControl::Connect(ICaptureParam* param) {
    m_writableParam = param;
    SetParam(param);
}

void CParamTextControl::SetValue(const char* text) {
    StoreText(TextOrEmpty(text));
    if (double value = 0; GetConverter().FromText(GetValue(), &value)) {
        const Objects::IConstParamInfo& info = m_writableParam->GetInfo();
        m_writableParam->SetValue(ClampToRange(value, info.GetMin(), info.GetMax()));
    }
    NotifyValueChanged();
    Update();
}

} // namespace Quarx::DataModel::Controls
