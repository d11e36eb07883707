/*
 * Puts a standard control of the port into the view tree. Title, range and initial value are
 * merely stored until SetPort attaches a port; CreateMacControl then makes the control from them,
 * and detaching destroys it. DrawSelf makes the control visible on its first draw, and MoveBy
 * keeps it at the view's corner. CResControlView replaces the creation step and takes its size
 * from the loaded control.
 */
#include "rtas-library/views/MacControlView.h"

#include "rtas-library/DAEError.h"
#include "rtas-library/views/DescriptionTree.h"

#include <utility>

namespace {

// Limits the copy handed to the control; m_title keeps the full text.
constexpr size_t kMaxTitleLength = 255;

} // namespace

CMacControlView::~CMacControlView() = default;

void CMacControlView::SetPort(CGrafPort* port) {
    // The base goes first because CreateMacControl works with GetPort().
    CCustomView::SetPort(port);
    if (port) {
        m_control = CreateMacControl();
        DAEThrowIfNull(m_control.get());
        // Every attach makes a new, invisible control, so the next draw has to show it again.
        m_showPending = true;
    } else {
        m_control.reset();
    }
}

void CMacControlView::MoveBy(int dh, int dv) {
    // The control is placed from the frame, so the frame moves first. While detached, just the
    // frame moves, and the next control is created there.
    CCustomView::MoveBy(dh, dv);
    if (m_control)
        m_control->MoveTo(GetFrame().left, GetFrame().top);
}

void CMacControlView::Click(const EventRecord& event) {
    if (m_control)
        m_control->Track(event.where);
}

void CMacControlView::ReadDescription(CDescriptionTree& description) {
    CCustomView::ReadDescription(description);
    CSubListReader elements(description.TakeSubList());
    SetTitle(elements.Take(SDescriptionNode::EType::kString).text);
    m_minimum = static_cast<int16_t>(elements.Take(SDescriptionNode::EType::kInteger).value);
    m_maximum = static_cast<int16_t>(elements.Take(SDescriptionNode::EType::kInteger).value);
    m_initialValue = static_cast<int16_t>(elements.Take(SDescriptionNode::EType::kInteger).value);
    elements.Finish();
}

CMacControlView::CControl::EKind CMacControlView::GetControlKind() const {
    throw CDAEError(kErrorCheckFailed);
}

void CMacControlView::SetTitle(std::string title) {
    m_title = std::move(title);
}

void CMacControlView::DrawSelf(const Rect&) {
    if (!m_control)
        return;
    if (std::exchange(m_showPending, false))
        m_control->Show();
    else
        m_control->Draw();
}

std::unique_ptr<CMacControlView::CControl> CMacControlView::CreateMacControl() {
    return CControl::Create(*GetPort(), {.bounds = GetFrame(),
                                         .title = m_title.substr(0, kMaxTitleLength),
                                         .visible = false,
                                         .value = m_initialValue,
                                         .minimum = m_minimum,
                                         .maximum = m_maximum,
                                         .kind = GetControlKind(),
                                         .reference = this});
}

CResControlView::CResControlView() {
    SetMinimum(0);
    SetMaximum(0);
    SetInitialValue(0);
}

std::unique_ptr<CMacControlView::CControl> CResControlView::CreateMacControl() {
    DAEThrowIfFalse(m_resourceID != -1);
    std::unique_ptr<CControl> control;
    {
        const CResourceScope resources;
        control = CControl::Load(*GetPort(), m_resourceID);
    }
    DAEThrowIfNull(control.get());
    // The control lies where the view does; the resource decides only its size.
    control->MoveTo(GetFrame().left, GetFrame().top);
    // Read back after the move, so the frame has the view's corner and the control's size: at left
    // 30 and top 20, a control 80 wide and 16 high gives right 110 and bottom 36.
    SetFrame(control->GetBounds());
    return control;
}
