#include "gui/WidgetIterator.h"

#include "gui/WidgetAdapter.h"
#include "platform/ui/View.h"

namespace Quarx::GUI {

int CWidgetIterator::CountChildren() const {
    const NativeViewHandle view = m_parent.GetNativeView();
    return view ? static_cast<int>(view->GetSubviews().size()) : 0;
}

void CWidgetIterator::GoTo(int index) {
    m_index = index;
    const bool exists = index >= 0 && index < CountChildren();
    m_current = exists ? GetOrCreateWidgetForView(m_parent.GetNativeView()->GetSubviews()[index].Get()) : nullptr;
}

} // namespace Quarx::GUI
