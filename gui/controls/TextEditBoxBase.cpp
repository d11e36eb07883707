#include "gui/controls/TextEditBoxBase.h"

#include "graphics/fonts/Font.h"
#include "graphics/resources/Cursor.h"
#include "gui/macos/CocoaUtilities.h"
#include "gui/macos/EventRecords.h"
#include "gui/macos/ObjCRuntime.h"
#include "platform/ui/TextField.h"

namespace Quarx::GUI::Widgets {
namespace {

using namespace ObjCRuntime;
using namespace OSXGUIUtils;
using Platform::CTextField;
namespace Messages = Platform::Messages;

constexpr char kBoxVariable[] = "m_GUISysTextEditBoxBaseMember";
constexpr Core::C2DSize kDefaultSize(75, 23);
constexpr uint32_t kModifierKeyBits = 0xFFFF0000;

/// With the Command key. The field handles those with Control by itself.
constexpr std::pair<std::u16string_view, Platform::ObjectMessage> kShortcuts[] = {
    {u"x", Messages::kCut}, {u"c", Messages::kCopy}, {u"v", Messages::kPaste}, {u"a", Messages::kSelectAll}};

} // namespace

CTextEditBoxBase::CTextEditBoxBase(TextSource* textSource)
    : m_textSource(textSource), m_textColor(GetSystemColor(kSystemColorText)),
      m_backgroundColor(GetSystemColor(kSystemColorTextBackground)), m_editBackgroundColor(m_backgroundColor),
      m_sourceConnection(textSource->GetValueChangedEvent(), [this] { Invalidate(); }) {
    const std::unique_ptr<ICursor> beam(CCursor::CreateSystemCursor(kCursorIBeam));
    SetCursor(beam.get());
    SetSize(kDefaultSize);
    SetCanBecomeKeyView(true);
}

CTextEditBoxBase::~CTextEditBoxBase() {
    CTextEditBoxBase::UnlinkFromView();
}

CTextField* CTextEditBoxBase::GetField() const {
    return Platform::As<CTextField>(GetNativeView());
}

bool CTextEditBoxBase::DoCreateForWidget(IWidget& parent) {
    if (!CreateNativeView(parent.GetNativeView(), CTextField::StaticClass(), "CTextEditBoxBase"))
        return false;
    GetNativeView()->SetVariable(kBoxVariable, this);
    ApplyLook();
    DiscardChanges();
    return true;
}

NativeClassHandle CTextEditBoxBase::SetUpNativeViewClass(NativeClassHandle baseClass, const char* uniqueName) {
    const NativeClassHandle viewClass = CWidget::SetUpNativeViewClass(baseClass, uniqueName);
    if (!viewClass)
        return nullptr;
    AddObjCMethodWithObject(viewClass, Messages::kTextDidBeginEditing, OnTextMessage<&CTextEditBoxBase::OnEditBegan>);
    AddObjCMethodWithObject(viewClass, Messages::kTextDidChange, OnTextMessage<&CTextEditBoxBase::OnEditChanged>);
    AddObjCMethodWithObject(viewClass, Messages::kTextDidEndEditing, OnTextMessage<&CTextEditBoxBase::OnEditEnded>);
    AddObjCMethodObjectToBool(viewClass, Messages::kPerformKeyEquivalent, PerformKeyEquivalent);
    viewClass->AddVariable(kBoxVariable);
    return viewClass;
}

void CTextEditBoxBase::UnlinkFromView() {
    if (GetNativeView())
        GetNativeView()->SetVariable(kBoxVariable, nullptr);
    CWidget::UnlinkFromView();
    EndGesture();
}

const char* CTextEditBoxBase::GetText() const {
    return GetField() ? GetField()->GetText().c_str() : nullptr;
}

void CTextEditBoxBase::SetText(const char* text) {
    if (CTextField* field = GetField())
        field->SetText(text ? text : "");
}

void CTextEditBoxBase::SelectText() {
    if (CTextField* field = GetField())
        field->SelectText();
}

void CTextEditBoxBase::DiscardChanges() {
    m_edited = false;
    SetText(m_textSource->GetValue());
}

void CTextEditBoxBase::Invalidate() {
    CWidget::Invalidate();
    if (!Core::SafeStrEqual(GetText(), m_textSource->GetValue()))
        SetText(m_textSource->GetValue());
}

void CTextEditBoxBase::SetEditable(bool editable) {
    if (CTextField* field = GetField())
        field->SetEditable(editable);
}

void CTextEditBoxBase::SetBordered(bool bordered) {
    if (std::exchange(m_bordered, bordered) != bordered)
        ApplyLook();
}

void CTextEditBoxBase::SetTextColor(const Graphics::CRGBColor& color) {
    if (std::exchange(m_textColor, color) != color)
        ApplyLook();
}

void CTextEditBoxBase::SetBackgroundColor(const Graphics::CRGBColor& color) {
    if (std::exchange(m_backgroundColor, color) != color)
        ApplyLook();
}

void CTextEditBoxBase::SetFont(const Graphics::IFont& font) {
    m_font.reset(font.Clone());
    ApplyLook();
}

Graphics::IFont* CTextEditBoxBase::GetFont() {
    Platform::CNativeFont* shown = GetField() ? GetField()->GetFont() : nullptr;
    if (shown && (!m_font || m_font->GetNativeFont() != shown))
        m_font = std::make_unique<Graphics::CFont>(Platform::Retained(shown));
    return m_font.get();
}

void CTextEditBoxBase::ApplyLook() {
    CTextField* field = GetField();
    if (!field)
        return;
    field->SetBordered(m_bordered);
    field->SetTextColor(*CreateNSColor(m_textColor));
    field->SetBackgroundColor(*CreateNSColor(m_backgroundColor));
    if (m_font)
        field->SetFont(m_font->GetNativeFont());
}

template <void (CTextEditBoxBase::*Handler)()>
void CTextEditBoxBase::OnTextMessage(NativeObjectHandle view, NativeSelector selector, NativeObjectHandle argument) {
    if (auto* box = GetVariable<CTextEditBoxBase>(view, kBoxVariable)) {
        box->CallDefaultProc(Private::COSXNativeNotificationEvent(view, selector, argument));
        (box->*Handler)();
    }
}

void CTextEditBoxBase::OnEditBegan() {
    m_inGesture = true;
    m_textSource->Capture();
}

void CTextEditBoxBase::OnEditChanged() {
    m_edited = true;
    if (m_changeOnType)
        WriteText();
}

void CTextEditBoxBase::OnEditEnded() {
    const auto lifetime = WatchLifetime();
    if (std::exchange(m_edited, false))
        WriteText();
    if (!lifetime.expired())
        EndGesture();
}

/// From a copy, because the source's answer may rewrite the field.
void CTextEditBoxBase::WriteText() {
    m_textSource->SetValue(std::string(GetField()->GetText()).c_str());
}

void CTextEditBoxBase::EndGesture() {
    if (std::exchange(m_inGesture, false))
        m_textSource->Release();
}

bool CTextEditBoxBase::PerformKeyEquivalent(NativeObjectHandle view, NativeSelector, NativeObjectHandle argument) {
    const auto* box = GetVariable<CTextEditBoxBase>(view, kBoxVariable);
    const auto* key = Platform::As<Platform::CEvent>(argument);
    if (box && key && box->HasFocus() && (key->modifierFlags & kModifierKeyBits) == Platform::ModifierFlags::kCommand) {
        for (const auto& [characters, command] : kShortcuts) {
            if (key->charactersIgnoringModifiers == characters) {
                command.Send(view, nullptr);
                return true;
            }
        }
    }
    return Messages::kPerformKeyEquivalent.SendSuper(PerformKeyEquivalent, view, argument);
}

void CTextEditBoxBase::HandleNativeEvent(const Private::COSXNativeNSEvent& event) {
    const auto lifetime = WatchLifetime();
    CWidget::HandleNativeEvent(event);
    const bool released = event.GetNSEvent() && event.GetNSEvent()->type == Platform::EEventType::KeyUp;
    if (released && !lifetime.expired() && Private::COSXKeyEvent(event).GetKeyCode() == kKeyReturn)
        m_returnEvent.Notify();
}

} // namespace Quarx::GUI::Widgets
