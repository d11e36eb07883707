#include "gui/controls/TabWidget.h"

#include "gui/macos/ObjCRuntime.h"
#include "platform/ui/TabView.h"

namespace Quarx::GUI::Widgets {
namespace {

using Platform::CTabView;
using SelectionCommand = Core::TIArgCommand<int>;

constexpr char kCommandVariable[] = "m_callbackMember";
constexpr Core::C2DSize kDefaultSize(200, 200);

void OnTabSelected(NativeObjectHandle delegate, NativeSelector, NativeObjectHandle tabView, int index) {
    if (auto* command = ObjCRuntime::GetVariable<SelectionCommand>(delegate, kCommandVariable); command && tabView)
        command->Execute(index);
}

Platform::TRef<Platform::CObject> CreateDelegate(SelectionCommand* command) {
    return ObjCRuntime::CreateHelperObject(
        "CTabWidget_COSXTabWidgetTarget", kCommandVariable, command,
        [](NativeClassHandle made) { Platform::Messages::kDidSelectTab.AddTo(made, OnTabSelected, "v@:@i"); });
}

} // namespace

CTabWidget::CTabWidget() : m_selectedIndex(CTabView::kNoPage), m_delegate(CreateDelegate(&m_selectionCommand)) {
    SetSize(kDefaultSize);
    SetCanBecomeKeyView(true);
}

CTabWidget::~CTabWidget() {
    m_delegate->SetVariable(kCommandVariable, nullptr);
}

CTabView* CTabWidget::GetTabView() const {
    return Platform::As<CTabView>(GetNativeView());
}

bool CTabWidget::DoCreateForWidget(IWidget& parent) {
    if (!CreateNativeView(parent.GetNativeView(), CTabView::StaticClass(), "CTabWidget"))
        return false;
    GetTabView()->SetDelegate(m_delegate.Get());
    SelectTab(m_selectedIndex);
    return true;
}

void CTabWidget::AddTab(CWidget& page, const char* label, int) {
    if (GetTabView() && (page.HasNativeObject() || page.CreateForWidget(*this)))
        GetTabView()->AddPage(*page.GetNativeView(), label ? label : "");
}

void CTabWidget::RemoveAllTabs() {
    if (CTabView* tabView = GetTabView())
        tabView->RemoveAllPages();
}

void CTabWidget::SelectTab(int index) {
    m_selectedIndex = index;
    if (CTabView* tabView = GetTabView())
        tabView->SelectPage(index);
}

int CTabWidget::GetSelectedTabIndex() {
    if (const CTabView* tabView = GetTabView(); tabView && tabView->GetSelectedIndex() != CTabView::kNoPage)
        m_selectedIndex = tabView->GetSelectedIndex();
    return m_selectedIndex;
}

} // namespace Quarx::GUI::Widgets
