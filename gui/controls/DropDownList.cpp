#include "gui/controls/DropDownList.h"

#include "graphics/fonts/Font.h"
#include "gui/macos/CocoaUtilities.h"
#include "platform/ui/PopUpButton.h"

namespace Quarx::GUI::Widgets {
namespace {

using Platform::CPopUpButton;

constexpr Core::C2DSize kDefaultSize(80, 25);
constexpr int kNoItem = Platform::CMenu::kNoItem;

} // namespace

CDropDownListWidgetBase::CDropDownListWidgetBase()
    : m_itemTarget(OSXGUIUtils::CreateMenuItemTarget(&m_itemCommand, nullptr)) {
    SetSize(kDefaultSize);
    SetCanBecomeKeyView(true);
}

CDropDownListWidgetBase::~CDropDownListWidgetBase() {
    OSXGUIUtils::DisconnectTarget(m_itemTarget.Get());
}

CPopUpButton* CDropDownListWidgetBase::GetNativeButton() const {
    return Platform::As<CPopUpButton>(GetNativeView());
}

bool CDropDownListWidgetBase::DoCreateForWidget(IWidget& parent) {
    if (!CreateNativeView(parent.GetNativeView(), CPopUpButton::StaticClass(), "CDropDownListWidgetBase"))
        return false;
    if (m_font)
        GetNativeButton()->SetFont(m_font->GetNativeFont());
    OSXGUIUtils::SetMenuOfTarget(m_itemTarget.Get(), &GetNativeButton()->GetMenu());
    return true;
}

void CDropDownListWidgetBase::UnlinkFromView() {
    OSXGUIUtils::SetMenuOfTarget(m_itemTarget.Get(), nullptr);
    CWidget::UnlinkFromView();
}

int CDropDownListWidgetBase::AddItem(const char* text) {
    return GetNativeButton() ? InsertItem(GetItemCount(), text) : kNoItem;
}

int CDropDownListWidgetBase::InsertItem(int index, const char* text) {
    if (CPopUpButton* button = GetNativeButton()) {
        const auto item = Platform::CMenuItem::Create(text ? text : "");
        item->SetAction(m_itemTarget.Get(), OSXGUIUtils::kMenuItemSelected);
        button->InsertItem(*item, index);
    }
    return index;
}

void CDropDownListWidgetBase::RemoveItem(int index) {
    if (CPopUpButton* button = GetNativeButton())
        button->RemoveItem(index);
}

void CDropDownListWidgetBase::RemoveAllItems() {
    if (CPopUpButton* button = GetNativeButton())
        button->RemoveAllItems();
}

int CDropDownListWidgetBase::GetItemCount() const {
    return GetNativeButton() ? GetNativeButton()->GetMenu().GetItemCount() : 0;
}

void CDropDownListWidgetBase::SelectItem(int index) {
    if (CPopUpButton* button = GetNativeButton())
        button->SelectItem(index);
}

int CDropDownListWidgetBase::GetSelectedIndex() const {
    return GetNativeButton() ? GetNativeButton()->GetSelectedIndex() : 0;
}

void CDropDownListWidgetBase::SetFont(const Graphics::IFont& font) {
    m_font.reset(font.Clone());
    if (CPopUpButton* button = GetNativeButton())
        button->SetFont(m_font->GetNativeFont());
}

void CDropDownListWidgetBase::HandleChoice(int index) {
    // The item was removed while the list was open.
    if (index == kNoItem)
        return;
    const auto lifetime = WatchLifetime();
    SelectItem(index);
    GetListEventsHandler().OnBeginSelectionChange();
    if (!lifetime.expired())
        GetListEventsHandler().OnSelectionChanged(index);
    if (!lifetime.expired())
        GetListEventsHandler().OnEndSelectionChange();
}

} // namespace Quarx::GUI::Widgets
