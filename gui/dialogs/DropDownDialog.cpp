#include "gui/dialogs/DropDownDialog.h"

#include "gui/layout/WidgetLayoutCell.h"

namespace Quarx::GUI::Dialogs {
namespace {

using namespace Layout;

constexpr int kHorizontalMargin = 20;
constexpr int kVerticalMargin = 10;
constexpr int kRowSpacing = 5;
constexpr int kButtonSpacing = 10;

void AddWidget(IGroupLayoutCell& group, IWidget& widget, const CLayoutOptions& options = {}) {
    group.AddCell(new CWidgetLayoutCell(widget, 0, 0, 0, kVertical), options, true);
}

} // namespace

CDropDownDialog::CDropDownDialog() : CWidgetEventsTarget(CWindow::GetEventsHandler()) {
    GetDefaultButtonManager().AddButton(&m_okButton);
    GetDefaultButtonManager().AddButton(&m_cancelButton);
    SetCloseOnEscape(true);
}

CDropDownDialog::~CDropDownDialog() {
    GetDefaultButtonManager().Clear();
}

bool CDropDownDialog::Show(int& chosenIndex) {
    m_chosenIndex = kNoChoice;
    m_confirmed = false;
    RunModal();
    chosenIndex = m_chosenIndex;
    return m_confirmed;
}

bool CDropDownDialog::OnCreate(const IWindowCreateEvent&) {
    IWidget* content = GetContentWidget();
    if (!content)
        return false;
    CreateControls(*content);
    LayOut(*content);
    Center();
    m_list.SetFocus(true);
    return true;
}

void CDropDownDialog::CreateControls(IWidget& content) {
    m_list.CreateForWidget(content);
    for (const Core::CCharString& choice : m_choices)
        m_list.AddItem(choice);
    m_list.SelectItem(0);

    m_okButton.CreateForWidget(content);
    m_cancelButton.CreateForWidget(content);
    m_messageHost.CreateForWidget(content);
    GetDefaultButtonManager().SetDefaultButton(&m_okButton);
    m_okButton.SetText("Ok");
    m_cancelButton.SetText("Cancel");
}

void CDropDownDialog::LayOut(IWidget& content) {
    CLayoutOptions fullWidth;
    fullWidth.SetRelativeWidth(1);
    CLayoutOptions atRight;
    atRight.SetHAlign(Core::Align::kRight);

    auto buttons = std::make_unique<CGroupLayoutCell>(0, 0, 0, 0, kButtonSpacing, kHorizontal);
    AddWidget(*buttons, m_okButton);
    AddWidget(*buttons, m_cancelButton);

    CWidgetLayoutCell root(content, kHorizontalMargin, kVerticalMargin, kRowSpacing, kVertical);
    AddWidget(root, m_messageHost);
    AddWidget(root, m_list, fullWidth);
    // An empty row, for one more spacing.
    root.AddCell(new CGroupLayoutCell(0, 0, 0, 0, 0, kVertical), {}, true);
    root.AddCell(buttons.release(), atRight, true);
    root.SetAutoSize(true, true);
    root.Relayout();
    root.SetPosition({}, {});
}

void CDropDownDialog::Finish(bool confirmed) {
    m_confirmed = confirmed;
    m_chosenIndex = m_list.GetSelectedIndex();
    Destroy();
}

} // namespace Quarx::GUI::Dialogs
