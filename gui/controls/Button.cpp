/*
 * Wraps native push buttons and check boxes as widgets. The constructor makes an action target
 * around m_actionCommand, and creating the native button connects the two, so the target exists
 * before any native button does. Text and checked state are read back from the native button while
 * there is one.
 */
#include "gui/controls/Button.h"

#include "gui/macos/CocoaUtilities.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"

namespace Quarx::GUI::Widgets {
namespace {

constexpr Core::C2DSize kPushButtonSize(80, 25);
constexpr Core::C2DSize kCheckBoxSize(18, 18);

} // namespace

CButtonBase::CButtonBase(const Core::C2DSize& size)
    : m_actionTarget(OSXGUIUtils::CreateActionTarget(&m_actionCommand)) {
    SetSize(size);
    SetCanBecomeKeyView(true);
}

CButtonBase::~CButtonBase() {
    // The target was given the address of m_actionCommand, a member that dies with this object, so
    // the link is cut first.
    OSXGUIUtils::DisconnectTarget(m_actionTarget.Get());
}

Platform::CButton* CButtonBase::GetNativeButton() const {
    return Platform::As<Platform::CButton>(GetNativeView());
}

bool CButtonBase::CreateNativeButton(IWidget& parent, const char* className) {
    if (!CreateNativeView(parent.GetNativeView(), Platform::CButton::StaticClass(), className))
        return false;
    GetNativeButton()->SetAction(m_actionTarget.Get(), OSXGUIUtils::kOnAction);
    return true;
}

void CButtonBase::SetText(const char* text) {
    m_text = text;
    // Without a native button the text just stays in m_text, where GetText finds it.
    if (Platform::CButton* button = GetNativeButton())
        button->SetTitle(m_text.View());
}

const char* CButtonBase::GetText() const {
    if (const Platform::CButton* button = GetNativeButton())
        m_text = button->GetTitle().c_str();
    return m_text;
}

void CButtonBase::PerformClick() {
    Platform::Messages::kPerformClick.Send(GetNativeView(), nullptr);
}

CButton::CButton() : CButtonBase(kPushButtonSize) {
}

void CButton::SetDefault(bool isDefault) {
    const NativeWindowHandle window = GetParentNativeWindow();
    // Clearing is limited to the button that is the default now; otherwise SetDefault(false) on
    // one button would take the role from another.
    if (window && (isDefault || window->GetDefaultButton() == GetNativeView()))
        window->SetDefaultButton(isDefault ? GetNativeView() : nullptr);
}

CCheckBoxBase::CCheckBoxBase() : CButtonBase(kCheckBoxSize) {
}

bool CCheckBoxBase::DoCreateForWidget(IWidget& parent) {
    if (!CreateNativeButton(parent, "CCheckBoxBase"))
        return false;
    // A style chosen before creation was only stored; this applies it to the new native button, so
    // it must follow CreateNativeButton.
    SetPushButtonStyle(m_pushButtonStyle);
    Invalidate();
    return true;
}

void CCheckBoxBase::SetPushButtonStyle(bool pushButton) {
    m_pushButtonStyle = pushButton;
    if (Platform::CButton* button = GetNativeButton())
        button->SetType(pushButton ? Platform::EButtonType::PushOnPushOff : Platform::EButtonType::Switch);
}

void CCheckBoxBase::SetChecked(bool checked) {
    if (Platform::CButton* button = GetNativeButton())
        button->SetOn(checked);
}

bool CCheckBoxBase::IsChecked() const {
    return GetNativeButton() && GetNativeButton()->IsOn();
}

void CCheckBoxBase::HandleClick() {
    // The click handler may delete this check box. The watch is taken beforehand, and once it has
    // expired no member or base method may be touched.
    const auto lifetime = WatchLifetime();
    GetButtonEventsHandler().OnClick();
    if (!lifetime.expired())
        CButtonBase::HandleClick();
}

} // namespace Quarx::GUI::Widgets
