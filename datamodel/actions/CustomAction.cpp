/*
 * Makes a custom action the command of a `CAction`, so that enabling and the running count apply
 * to it; a null one does nothing.
 */
#include "datamodel/actions/CustomAction.h"

namespace Quarx::AppEngine {

CCustomActionWrapper::CCustomActionWrapper(ICustomAction* customAction)
    : CAction("", [this] { ExecuteCustomAction(); }), m_customAction(customAction) {
}

void CCustomActionWrapper::Disconnect() {
    if (m_customAction)
        m_customAction->Release();
}

void CCustomActionWrapper::ExecuteCustomAction() {
    if (m_customAction)
        m_customAction->Execute();
}

} // namespace Quarx::AppEngine
