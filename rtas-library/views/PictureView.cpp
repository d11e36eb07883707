/*
 * Draws state pictures and icons. The picture views share the cache in `manager`, which is made on
 * demand and deleted by the destructor that finds its count at zero. A view holds up to one
 * acquired entry a state, swapped in SetPicture, which ReadDescription uses too. DrawSelf draws
 * the entry GetCurrentPicture picks. CIconView keeps its own icon outside the cache.
 */
#include "rtas-library/views/PictureView.h"

#include "rtas-library/DAEError.h"
#include "rtas-library/views/DescriptionTree.h"

#include <span>
#include <utility>

namespace {

std::unique_ptr<CCachedPictureManager> manager;

/// Another picture view may have deleted the cache while this one held no picture.
CCachedPictureManager& UseManager() {
    if (!manager)
        manager = std::make_unique<CCachedPictureManager>();
    return *manager;
}

// The state is used as an index into m_pictures, so it is checked before each such use from
// outside.
void CheckState(int16_t state) {
    DAEThrowIfFalse(state >= CPictureView::kNormal && state <= CPictureView::kDisabled);
}

} // namespace

CPictureView::CPictureView() {
    UseManager();
}

CPictureView::~CPictureView() {
    // An entry held here keeps the cache alive, so the loop uses `manager` directly. A view
    // without entries may find it already deleted, hence the test below.
    for (CCachedPicture* picture : m_pictures) {
        if (picture)
            manager->Release(picture);
    }
    if (manager && manager->GetCount() == 0)
        manager.reset();
}

CCachedPictureManager* CPictureView::GetManager() {
    return manager.get();
}

void CPictureView::SetEnabled(bool enabled) {
    if (enabled == IsEnabled())
        return;
    CCustomView::SetEnabled(enabled);
    Draw(nullptr);
}

void CPictureView::ReadDescription(CDescriptionTree& description) {
    CCustomView::ReadDescription(description);
    UseManager();
    const std::span elements(description.TakeSubList());
    DAEThrowUnless(elements.data(), !elements.empty());
    // Elements come in pairs, and each pair takes effect as it is read: with normal 128 followed
    // by a lone clicked, the normal picture is set before the throw.
    for (size_t at = 0; at < elements.size(); at += 2) {
        const SDescriptionNode& state = elements[at];
        int16_t index = kNormal;
        if (state.Is(EKeyword::kClicked))
            index = kClicked;
        else if (state.Is(EKeyword::kDisabled))
            index = kDisabled;
        else
            DAEThrowIfFalse(state.Is(EKeyword::kNormal));
        DAEThrowIfFalse(at + 1 < elements.size());
        const SDescriptionNode& picture = elements[at + 1];
        DAEThrowIfFalse(picture.type == SDescriptionNode::EType::kInteger ||
                        picture.type == SDescriptionNode::EType::kString);
        // A string passes the check above but leaves the state's picture as it was.
        if (picture.type == SDescriptionNode::EType::kInteger)
            SetPicture(index, static_cast<int16_t>(picture.value));
    }
}

void CPictureView::SetPicture(int16_t state, int16_t id) {
    CheckState(state);
    // A picture is shared: another id takes another entry, and the old one is left to its other users.
    if (CCachedPicture* held = std::exchange(m_pictures[state], nullptr))
        manager->Release(held);
    if (id != -1) {
        // The slot is already empty at this point, so a failed Acquire leaves the state without a
        // picture.
        CCachedPicture* picture = DAEThrowIfNull(UseManager().Acquire(id));
        // An entry that already carries this id, as one shared with another view does, is not
        // loaded again.
        if (picture->GetPictureID() != id)
            picture->Load(id);
        m_pictures[state] = picture;
    }
    Invalidate();
}

int16_t CPictureView::GetPictureID(int16_t state) const {
    CheckState(state);
    return m_pictures[state] ? m_pictures[state]->GetPictureID() : -1;
}

CCachedPicture* CPictureView::GetCurrentPicture() const {
    // Disabled comes before clicked, so a view that is both shows the disabled picture. A state
    // with no picture of its own falls through, at the end to the normal one, which may be null.
    if (!IsEnabled() && m_pictures[kDisabled])
        return m_pictures[kDisabled];
    if (IsHilited() && m_pictures[kClicked])
        return m_pictures[kClicked];
    return m_pictures[kNormal];
}

void CPictureView::DrawSelf(const Rect&) {
    if (CCachedPicture* picture = GetCurrentPicture())
        picture->Draw(GetFrame());
}

void CIconView::SetIconID(int32_t id) {
    if (id == m_iconID)
        return;
    m_iconID = id;
    // Dropped before the lookup, so the old icon cannot stay behind under the new id.
    m_icon = nullptr;
    if (id == -1)
        return;
    const CResourceScope resources;
    m_icon = Quarx::Platform::Port::GetIcon(static_cast<int16_t>(id));
}

void CIconView::DrawSelf(const Rect&) {
    // Draws into the current port, not the view's own, so the caller must have made the right one
    // current.
    if (m_icon && CGrafPort::GetCurrent())
        CGrafPort::GetCurrent()->DrawPicture(*m_icon, GetFrame());
}
