/*
 * Builds the form inside a scrollable pane once both have their views, and clears it before the
 * base handles the close.
 */
#include "widgets/forms/FormPane.h"

namespace Quarx::DataModel::GUIWidgets {
namespace {

constexpr int kHorizontalMargin = 15;
constexpr int kVerticalMargin = 5;

} // namespace

CFormPane::CFormPane(int spacing) : CWidgetEventsTarget(CWidget::GetEventsHandler()), m_spacing(spacing) {
}

bool CFormPane::DoCreateForWidget(GUI::IWidget& parent) {
    if (!CScrollablePane::DoCreateForWidget(parent) || !m_form.CreateForWidget(*this))
        return false;
    // The cells last only until this function returns: they size and place everything once, and
    // the form keeps the result.
    const auto column = MakeFittingColumn(m_form, kHorizontalMargin, kVerticalMargin, m_spacing);
    BuildContent(*column);
    column->Layout();
    SetContent(&m_form, false);
    return true;
}

void CFormPane::OnClose(const GUI::IEvent& event) {
    ClearContent();
    CWidgetEventsTarget::OnClose(event);
}

} // namespace Quarx::DataModel::GUIWidgets
