#pragma once

#include "foundation/system/AsyncCommand.h"
#include "gui/Window.h"
#include "gui/controls/Button.h"
#include "gui/input/WidgetEventsTarget.h"
#include "gui/layout/GroupLayoutCell.h"

namespace Quarx::DataModel::GUIWidgets {

/// [main] A modal window that the user leaves with "Ok", or else with "Cancel", Escape or the close button.
class COkCancelWindow : public GUI::CWindow, public GUI::CWidgetEventsTarget {
public:
    ~COkCancelWindow() override { GetDefaultButtonManager().Clear(); }

    bool Create(GUI::NativeWindowHandle owner) override { return CreateNativeWindow(owner); }
    GUI::IWidgetEventsTarget& GetEventsHandler() override { return *this; }

    /// Returns when the open window has closed, and answers whether that was by "Ok". The window may be deleted
    /// meanwhile, which counts as a cancel.
    bool DoModal();

protected:
    COkCancelWindow();

    /// Creates the two buttons in the widget, and answers their row at the right of the column.
    Layout::CGroupLayoutCell& AddButtons(Layout::IGroupLayoutCell& column, GUI::IWidget& parent, int spacing);
    /// Once the buttons exist: lets Return press "Ok".
    void MakeOkTheDefault() { GetDefaultButtonManager().SetDefaultButton(&m_okButton); }

private:
    void OnOk();
    void OnCancel() { Destroy(); }

    bool m_accepted = false;
    GUI::Widgets::CButton m_okButton;
    GUI::Widgets::CButton m_cancelButton;
    /// Posted, so that the window closes after the click has been handled.
    System::TAsyncCommand<COkCancelWindow> m_ok{this, &COkCancelWindow::OnOk, &GetThreadInvoker()};
    System::TAsyncCommand<COkCancelWindow> m_cancel{this, &COkCancelWindow::OnCancel, &GetThreadInvoker()};
    CoreUtilities::CCallbackHelper m_okClicked{&m_okButton.GetClickEvent(), &m_ok};
    CoreUtilities::CCallbackHelper m_cancelClicked{&m_cancelButton.GetClickEvent(), &m_cancel};
};

} // namespace Quarx::DataModel::GUIWidgets
