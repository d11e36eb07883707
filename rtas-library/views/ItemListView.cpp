/*
 * Builds views from dialog resources and scrolls them. CDialogView takes its size and list id from
 * a DLOG and passes on to CItemListView::Build, which makes a view for each DITL item:
 * CreateViewFromItem gets the first try at controls and texts, and MakeStandardView covers the
 * rest. Connect looks among the ancestors for the scroll control views and hands them this list,
 * and Disconnect takes it away again. ScrollBy shifts the pixels and the frames together, then
 * redraws what came into view.
 */
#include "rtas-library/views/ItemListView.h"

#include "rtas-library/DAEError.h"
#include "rtas-library/views/DescriptionTree.h"
#include "rtas-library/views/DialogItem.h"
#include "rtas-library/views/MacControlView.h"
#include "rtas-library/views/PictureView.h"
#include "rtas-library/views/ProcessControlView.h"
#include "rtas-library/views/StaticTextView.h"
#include "rtas-library/views/ViewDescription.h"

using Quarx::Platform::Port::CRegion;
using Quarx::Platform::Port::MakeCode;
using Quarx::Platform::Port::ReadResource;

namespace {

// Byte offset of the item list id in a DLOG; the rectangle lies at offset 0.
constexpr size_t kDialogItemListAt = 18;

std::unique_ptr<CPlugInView> MakeControlItem(const SDialogItem& item) {
    std::unique_ptr<CMacControlView> view;
    // GetKind masks these two bits out, so types 4 to 7 all arrive here: 4 is a button, 5 a check
    // box, 6 a radio button. 7 is a resource control, whose data starts with an id instead of
    // being a title.
    switch (item.type & 3) {
    case 0:
        view = std::make_unique<CButtonView>();
        break;
    case 1:
        view = std::make_unique<CCheckBoxView>();
        break;
    case 2:
        view = std::make_unique<CRadioButtonView>();
        break;
    default:
        auto resourceControl = std::make_unique<CResControlView>();
        resourceControl->SetResourceID(item.GetResourceID());
        return resourceControl;
    }
    view->SetTitle(item.data);
    return view;
}

std::unique_ptr<CPlugInView> MakeStandardView(const SDialogItem& item) {
    switch (item.GetKind()) {
    case SDialogItem::kUserItem:
        return std::make_unique<CPlugInView>();
    case SDialogItem::kControl:
        return MakeControlItem(item);
    case SDialogItem::kStaticText:
    case SDialogItem::kEditText: {
        auto text = std::make_unique<CStaticTextView>();
        text->SetTextString(item.data);
        return text;
    }
    case SDialogItem::kIcon: {
        auto icon = std::make_unique<CIconView>();
        icon->SetIconID(item.GetResourceID());
        return icon;
    }
    case SDialogItem::kPicture: {
        auto picture = std::make_unique<CPictureView>();
        picture->SetPicture(CPictureView::kNormal, item.GetResourceID());
        return picture;
    }
    }
    // The kind is a masked byte, not necessarily a listed enumerator: a type of 12 passes every
    // case and ends here.
    throw CDAEError(kErrorCheckFailed);
}

std::unique_ptr<CPlugInView> MakeItemView(const SDialogItem& item) {
    const SDialogItem::EKind kind = item.GetKind();
    // User items, icons and pictures go straight to their standard view. A null from
    // CreateViewFromItem sends a control or text there as well.
    if (kind == SDialogItem::kControl || kind == SDialogItem::kStaticText || kind == SDialogItem::kEditText) {
        bool described = false;
        if (std::unique_ptr<CPlugInView> view = CreateViewFromItem(item, &described))
            return view;
    }
    return MakeStandardView(item);
}

std::vector<uint8_t> ReadPlugInResource(const char (&type)[5], int16_t id) {
    const CResourceScope resources;
    std::optional<std::vector<uint8_t>> bytes = ReadResource(MakeCode(type), id);
    DAEThrowUnless(&bytes, bytes.has_value());
    return std::move(*bytes);
}

} // namespace

void CItemListView::DrawContents(const Rect& rect) {
    // The scope lasts through the base call, so the sub-views are drawn under the list's focus
    // too.
    const CFocusScope focus(*this, &rect);
    CCustomView::DrawContents(rect);
}

void CItemListView::Build() {
    DAEThrowUnless(this, m_itemListID != -1);
    const std::vector<uint8_t> bytes = ReadPlugInResource("DITL", m_itemListID);
    const std::optional<std::vector<SDialogItem>> items = ParseDialogItems(bytes);
    DAEThrowUnless(this, items.has_value());
    for (const SDialogItem& item : *items) {
        std::unique_ptr<CPlugInView> made = MakeItemView(item);
        // The item's own flag and rectangle replace whatever the new view came with. The frame has
        // to be set before AddSubview, which nests by it: an item inside the frame of an earlier
        // one becomes that one's sub-view.
        made->SetEnabled(item.IsEnabled());
        made->SetFrame(item.rect);
        AddSubview(std::move(made), true)->FinishCreate();
    }
    // Done after the loop, because nesting compares frames that must all still be relative to the
    // list. Offset carries nested views along, so moving the direct sub-views is enough: with the
    // list at left 100, an item at left 10 ends at 110.
    const Rect frame = GetFrame();
    for (CPlugInView& subview : Subviews())
        subview.Offset(frame.left, frame.top);
    CCustomView::Build();
}

void CItemListView::BindScrollView(FourCharCode id, CScrollControlView** bound, int16_t orientation) {
    // Each level searches everything below it before the climb goes on, so the match under the
    // nearest ancestor wins. The first view with the id ends the search even when it is of another
    // class, and the list then stays unbound. A pointer bound earlier skips the search.
    for (CPlugInView* level = GetParent(); level && !*bound; level = level->GetParent()) {
        if (CPlugInView* found = level->FindSubview(id)) {
            // Only a scroll control view can scroll the list.
            *bound = dynamic_cast<CScrollControlView*>(found);
            break;
        }
    }
    if (*bound)
        (*bound)->SetScrolledView(this, static_cast<CScrollControlView::EOrientation>(orientation));
}

void CItemListView::Connect() {
    BindScrollView(m_horizontalScrollID, &m_horizontalScroll, CScrollControlView::kHorizontal);
    BindScrollView(m_verticalScrollID, &m_verticalScroll, CScrollControlView::kVertical);
    CCustomView::Connect();
}

void CItemListView::Disconnect() {
    for (CScrollControlView* scroll : {m_horizontalScroll, m_verticalScroll}) {
        if (scroll)
            scroll->SetScrolledView(nullptr, CScrollControlView::kNone);
    }
    CCustomView::Disconnect();
}

void CItemListView::ReadDescription(CDescriptionTree& description) {
    CCustomView::ReadDescription(description);
    CSubListReader elements(description.TakeSubList());
    m_itemListID = static_cast<int16_t>(elements.Take(SDescriptionNode::EType::kInteger).value);
    if (const SDescriptionNode* horizontal = elements.TakeOptional(SDescriptionNode::EType::kCode)) {
        // One id alone is not enough.
        const SDescriptionNode* vertical = elements.TakeOptional(SDescriptionNode::EType::kCode);
        DAEThrowIfFalse(vertical != nullptr);
        m_horizontalScrollID = static_cast<FourCharCode>(horizontal->value);
        m_verticalScrollID = static_cast<FourCharCode>(vertical->value);
    }
    elements.Finish();
}

void CItemListView::ScrollBy(int dh, int dv) {
    CGrafPort* const port = GetPort();
    // Without a port there are no pixels to shift, so moving the frames is all there is to do.
    if (!port) {
        for (CPlugInView& subview : Subviews())
            subview.MoveBy(dh, dv);
        return;
    }
    const RGBColor savedColor = port->GetBackColor();
    // ScrollRect fills the area it uncovers with the port's background, so the list's colour and
    // pattern must be in place during the call and are put back right after it.
    port->SetBackColor(GetBackColor());
    ApplyBackPattern();
    CRegion uncovered;
    port->ScrollRect(GetVisibleRect(), dh, dv, &uncovered);
    RestoreBackPattern();
    port->SetBackColor(savedColor);
    // The frames have to move before DrawContents, which draws the sub-views where their frames
    // are.
    for (CPlugInView& subview : Subviews())
        subview.MoveBy(dh, dv);
    // The bounding box may be larger than the region: a scroll along both axes uncovers an L
    // shape, whose box is the whole visible rectangle.
    const Rect bounds = uncovered.GetBounds();
    if (!bounds.IsEmpty())
        DrawContents(bounds);
}

Rect CItemListView::GetContentBounds() const {
    Rect bounds;
    for (const CPlugInView& subview : Subviews())
        bounds = Union(bounds, subview.GetFrame());
    return bounds;
}

void CDialogView::Build() {
    const std::vector<uint8_t> bytes = ReadPlugInResource("DLOG", m_dialogID);
    DAEThrowUnless(this, bytes.size() >= kDialogItemListAt + 2);
    const Rect bounds = MakeRect(ReadResourceWord(bytes, 0), ReadResourceWord(bytes, 2), ReadResourceWord(bytes, 4),
                                 ReadResourceWord(bytes, 6));
    // Just the size is kept. A dialog with top 40, left 60, bottom 340 and right 560 gets the
    // frame 0, 0, 300, 500.
    SetFrame(MakeRect(0, 0, bounds.Height(), bounds.Width()));
    // With the root disabled, FindEnabledViewAt gives null for a point on the bare background.
    SetEnabled(false);
    // The base Build reads this id, so it has to be set first.
    SetItemListID(ReadResourceWord(bytes, kDialogItemListAt));
    CItemListView::Build();
}

void CDialogView::SetPort(CGrafPort* port) {
    // A loaded pattern is kept when the view is detached, so a new pattern id counts only if it is
    // set before the first successful load.
    if (port && !m_pattern) {
        CGrafPort* const current = CGrafPort::GetCurrent();
        CGrafPort::SetCurrent(port);
        {
            const CResourceScope resources;
            m_pattern = LoadPixPat(m_patternID);
        }
        CGrafPort::SetCurrent(current);
    }
    CItemListView::SetPort(port);
}
