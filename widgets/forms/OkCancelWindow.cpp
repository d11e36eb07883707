/*
 * Runs a window modally and reports how it was left. Both buttons end in `Destroy`, but only "Ok"
 * sets the flag that `DoModal` reads afterwards.
 */
#include "widgets/forms/OkCancelWindow.h"

#include "widgets/forms/Form.h"

namespace Quarx::DataModel::GUIWidgets {

COkCancelWindow::COkCancelWindow() : CWidgetEventsTarget(CWindow::GetEventsHandler()) {
    SetCloseOnEscape(true);
}

bool COkCancelWindow::DoModal() {
    const auto lifetime = WatchLifetime();
    // Clears the answer of an earlier run.
    m_accepted = false;
    RunModal();
    // The lifetime is tested first, because the flag is gone if the window was deleted meanwhile.
    return !lifetime.expired() && m_accepted;
}

Layout::CGroupLayoutCell& COkCancelWindow::AddButtons(Layout::IGroupLayoutCell& column, GUI::IWidget& parent,
                                                      int spacing) {
    auto& row = AddGroup(column, Layout::kHorizontal, spacing, AlignedTo(Core::Align::kRight));
    for (const auto& [button, caption] : {std::pair{&m_okButton, "Ok"}, std::pair{&m_cancelButton, "Cancel"}}) {
        button->CreateForWidget(parent);
        button->SetText(caption);
        AddWidgetCell(row, *button);
    }
    return row;
}

void COkCancelWindow::OnOk() {
    m_accepted = true;
    Destroy();
}

} // namespace Quarx::DataModel::GUIWidgets
