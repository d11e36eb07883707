#pragma once

#include "gui/controls/ScrollablePane.h"
#include "widgets/forms/Form.h"

namespace Quarx::DataModel::GUIWidgets {

/// [main] A scrollable form, which is built whenever the pane gets its view and cleared when that goes.
class CFormPane : public GUI::Widgets::CScrollablePane, public GUI::CWidgetEventsTarget {
public:
    GUI::IWidgetEventsTarget& GetEventsHandler() override { return *this; }
    using CScrollablePane::OnCreate;
    using CWidgetEventsTarget::OnCreate;
    void OnClose(const GUI::IEvent& event) override;

protected:
    /// The spacing is that between the cells of the column.
    explicit CFormPane(int spacing);
    ~CFormPane() override { SetContent(nullptr, false); }

    /// Fills the form, which takes the column's size.
    virtual void BuildContent(Layout::IGroupLayoutCell& column) = 0;
    /// An override deletes what the controls used after this has run. A subclass's destructor calls its own.
    virtual void ClearContent() { m_form.Clear(); }

    CForm& GetForm() { return m_form; }
    bool DoCreateForWidget(GUI::IWidget& parent) override;

private:
    CForm m_form;
    int m_spacing;
};

} // namespace Quarx::DataModel::GUIWidgets
