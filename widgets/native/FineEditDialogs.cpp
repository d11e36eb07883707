/*
 * Opens a small panel around a text edit box and treats the whole edit as one gesture. Open
 * creates, places and shows the panel; OnCreate captures the gesture, and OnClose ends the edit
 * before releasing it. Return or a loss of focus closes the panel and keeps the value, whereas
 * Cancel and Escape discard the changes first.
 */
#include "widgets/native/FineEditDialogs.h"

#include "foundation/system/ThreadInvoker.h"
#include "gui/layout/WidgetLayoutCell.h"
#include "gui/macos/EventRecords.h"

namespace Quarx::DataModel::GUIWidgets {
namespace {

// The layout cells serve for one pass that fits the content to the field; the root is gone on
// return.
void FitAround(GUI::IWidget& content, GUI::IWidget& field) {
    GUI::CWidgetLayoutCell root(content, 0, 0, 0, Layout::kVertical);
    root.SetAutoSize(true, true);
    root.AddCell(new GUI::CWidgetLayoutCell(field, 0, 0, 0, Layout::kVertical), {}, true);
    root.Layout();
}

} // namespace

CFineEditDialog::CFineEditDialog(Core::ICapture& gesture)
    : CWidgetEventsTarget(CWindow::GetEventsHandler()), m_gesture(gesture) {
    SetCloseOnEscape(true);
}

bool CFineEditDialog::OpenAt(GUI::NativeWindowHandle owner, const Core::C2DPoint& screenPoint) {
    return Open(owner, screenPoint, false);
}

bool CFineEditDialog::OpenOver(GUI::NativeWindowHandle owner, const Core::C2DPoint& screenPoint) {
    return Open(owner, screenPoint, true);
}

bool CFineEditDialog::Open(GUI::NativeWindowHandle owner, const Core::C2DPoint& screenPoint, bool centered) {
    Show(false);
    if (!Create(owner))
        return false;
    // The panel has taken the field's size.
    const Core::C2DSize size = centered && GetContentWidget() ? GetContentWidget()->GetSize() : Core::C2DSize();
    // Without centring the size is zero and the corner lands on the point itself. Centred on (500,
    // 300), a panel of 120 by 30 has its corner at (440, 285).
    SetPosition(screenPoint + -Core::C2DVector(size.width / 2, size.height / 2));
    UpdateZOrder();
    Show(true);
    return true;
}

void CFineEditDialog::SetEditWidth(int width) {
    GetEditBox().SetSize({width, GetEditBox().GetSize().height});
}

bool CFineEditDialog::OnCreate(const GUI::IWindowCreateEvent& event) {
    m_gesture.Capture();
    CWidgetEventsTarget::OnCreate(event);
    SetTitle(GetValueName());
    GUI::IWidget* content = GetContentWidget();
    GUI::Widgets::CTextEditBoxBase& box = GetEditBox();
    if (!content || !box.CreateForWidget(*content))
        return false;
    box.SelectText();
    FitAround(*content, box);
    box.SetFocus(true);

    // These connections follow SetFocus, so focus events fired during that call do not close the
    // panel that is just opening.
    m_closingConnections.emplace_back(box.GetFocusChangedEvent(), [this] { Destroy(); });
    m_closingConnections.emplace_back(box.GetReturnEvent(), [this] { Destroy(); });
    m_closingConnections.emplace_back(GetFocusChangedEvent(), [this] { CloseLaterUnlessKey(); });
    return true;
}

void CFineEditDialog::OnClose(const GUI::IEvent&) {
    // Ending the modal run or destroying the box may lead to the end of this dialog, so m_gesture
    // is touched only if it still lives.
    const auto lifetime = WatchLifetime();
    // An opener that ran the panel modally gets control back.
    EndModal();
    // Destroying the box can take its focus away, which would otherwise call Destroy again from
    // within the closing.
    m_closingConnections.clear();
    // This ends the edit, so that its value is written inside the gesture.
    GetEditBox().Destroy();
    if (!lifetime.expired())
        m_gesture.Release();
}

void CFineEditDialog::Cancel() {
    // This must come before Destroy, since closing writes whatever the box still holds.
    GetEditBox().DiscardChanges();
    Destroy();
}

void CFineEditDialog::HandleNativeEvent(const GUI::Private::COSXNativeNSEvent& event) {
    // The changes are dropped before the base class sees the key, because closing on Escape would
    // otherwise write them.
    if (event.GetNSEvent() && event.GetNSEvent()->IsKeyDown(Platform::KeyCharacters::kEscape))
        GetEditBox().DiscardChanges();
    CWindow::HandleNativeEvent(event);
}

/// The display may still be reporting where the keyboard was before the panel took it, so the command asks again.
void CFineEditDialog::CloseLaterUnlessKey() {
    const auto closeUnlessKey = [this] {
        if (!HasFocus())
            Destroy();
    };
    // Focus is tested both now and when the command runs, so a panel that has gained it in between
    // stays open.
    if (!HasFocus())
        GetThreadInvoker().Invoke(new Core::CLambdaCommand(closeUnlessKey), true);
}

// The control must not be null, as it is dereferenced at once. When its parameter info changes,
// the edit box is connected again to whatever object the control then has.
CGUISysParamFineEditDialog::CGUISysParamFineEditDialog(Controls::IParamControl* control)
    : CFineEditDialog(*control), m_control(*control), m_editBox(control->GetConnectedObject()),
      m_rebindConnection(control->GetParamInfoChangedEvent(),
                         [this] { m_editBox.GetControl().Connect(m_control.GetConnectedObject()); }) {
}

} // namespace Quarx::DataModel::GUIWidgets
