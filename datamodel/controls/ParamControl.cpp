/*
 * Lets a widget write its parameter: positions become values, a gesture opens on the widget's own
 * capture and on the parameter, and fine mode changes the steps count to which positions snap.
 */
#include "datamodel/controls/ParamControl.h"

#include "datamodel/Helpers.h"
#include "foundation/core/Numbers.h"

#include <algorithm>

namespace Quarx::DataModel::Controls {

CParamControl::~CParamControl() {
    if (IsCaptured() && IsParamAlive())
        m_writableParam->Release();
}

void CParamControl::Connect(ICaptureParam* param) {
    // An open gesture moves along, or nobody would ever end it on the old parameter.
    const bool movesGesture = IsCaptured() && param != m_writableParam;
    if (movesGesture && IsParamAlive())
        m_writableParam->Release();
    m_writableParam = param;
    SetParam(param);
    // After `SetParam`, so that the listener already follows the new parameter and mirrors this
    // capture.
    if (movesGesture)
        param->Capture();
}

void CParamControl::SetGesture(bool captured) {
    if (IsCaptured() == captured)
        return;
    ForwardGesture(GetOwnGesture(), captured);
    ForwardGesture(*m_writableParam, captured);
}

void CParamControl::SetPosition(double position) {
    if (IsEnabled())
        m_writableParam->SetValue(PositionToValue(ClampToRange(position, 0, 1)));
}

void CParamControl::ResetToDefault() {
    if (IsEnabled())
        m_writableParam->SetValue(m_writableParam->GetInfo().GetDefault());
}

void CParamControl::SetFineMode(bool fine) {
    if (!StoreIfChanged(m_fineMode, fine) || GetStepsCount() == Objects::kContinuousSteps)
        return;
    if (fine)
        DivideSteps();
    else
        ApplyStepsCount((GetStepsCount() - 1) / m_fineFactor + 1);
}

// With a factor of 10, 11 steps become (11 - 1) * 10 + 1 = 101, so the coarse steps stay among the
// fine ones. When a discrete type or the integer range cuts that count, the coarse one returns and
// fine mode goes off.
void CParamControl::DivideSteps() {
    const int coarseCount = GetStepsCount();
    const double fineCount = static_cast<double>(coarseCount - 1) * m_fineFactor + 1;
    SetStepsCount(Core::SaturateToInt(fineCount));
    if (GetStepsCount() == fineCount)
        return;
    SetStepsCount(coarseCount);
    m_fineMode = false;
}

void CParamControl::SetFineFactor(int factor) {
    factor = std::max(factor, 1);
    if (factor == m_fineFactor)
        return;
    // The steps must be joined with the factor that divided them: from 10 to 4, 101 steps become
    // 11 and then 41.
    const bool wasFine = m_fineMode;
    SetFineMode(false);
    m_fineFactor = factor;
    SetFineMode(wasFine);
}

} // namespace Quarx::DataModel::Controls
