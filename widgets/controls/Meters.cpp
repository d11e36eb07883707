/*
 * Constructs the meters, which ignore the mouse and connect their graphics in the constructor
 * body, once all members exist.
 */
#include "widgets/controls/Meters.h"

namespace Quarx::DataModel::GUIWidgets {

CGUIImageParamMeter::CGUIImageParamMeter(IConstCaptureParam* param) : m_viewer(param) {
    SetMouseSensitive(false);
    ConnectGraphics();
}

CGUIImageParamLinearMeter::CGUIImageParamLinearMeter(IConstCaptureParam* param) : m_viewer(param) {
    SetMouseSensitive(false);
    ConnectGraphics();
}

} // namespace Quarx::DataModel::GUIWidgets
