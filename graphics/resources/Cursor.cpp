/*
 * Wraps native mouse pointers in handles that share a counted record. Clones add a reference to
 * the record, and each handle gives its own back when destroyed. The free functions choose the
 * native pointer, and the static creators wrap it, or return null when there is none.
 */
#include "graphics/resources/Cursor.h"

#include "graphics/SharedNativeRecord.h"

#include <utility>

namespace Quarx::GUI {

using Graphics::CSharedNativeRecord;
using Platform::CNativeCursor;
using Platform::ECursorShape;

namespace {

// Kinds not listed, such as kCursorWait, end up as the arrow in CreateNativeSystemCursor.
constexpr std::pair<ECursorKind, ECursorShape> kShapes[] = {
    {kCursorHand, ECursorShape::PointingHand},
    {kCursorCross, ECursorShape::Crosshair},
    {kCursorUp, ECursorShape::ResizeUp},
    {kCursorSize, ECursorShape::ResizeLeftRight},
    {kCursorSizeHorizontal, ECursorShape::ResizeLeftRight},
    {kCursorSizeVertical, ECursorShape::ResizeUpDown},
    {kCursorNo, ECursorShape::NotAllowed},
    {kCursorIBeam, ECursorShape::IBeam},
    {kCursorOpenHand, ECursorShape::OpenHand},
};

CCursor* Wrap(CNativeCursor* cursor) {
    return cursor ? new CCursor(cursor) : nullptr;
}

} // namespace

CCursor::CCursor(CNativeCursor* cursor) : m_record(new CSharedNativeRecord(cursor)) {
}

CCursor::CCursor(CSharedNativeRecord& record) : m_record(&record.AddRef()) {
}

CCursor::~CCursor() {
    m_record->Release();
}

CCursor* CCursor::CreateSystemCursor(int kind) {
    return Wrap(CreateNativeSystemCursor(kind));
}

CCursor* CCursor::CreateCustomCursor(const char* path) {
    return Wrap(CreateNativeCustomCursor(path));
}

CNativeCursor* CCursor::GetNativeCursor() const {
    return m_record->GetNative<CNativeCursor>();
}

CCursor* CCursor::Clone() const {
    return new CCursor(*m_record);
}

void CCursor::SetNativeCursor(CNativeCursor* cursor) {
    // The new record is in place before the old one loses this handle's reference. Replacing the
    // record, not its content, is what leaves clones unchanged.
    std::exchange(m_record, new CSharedNativeRecord(cursor))->Release();
}

CNativeCursor* CCursorAdapter::Detach() {
    // Acts on the shared record, unlike SetNativeCursor, so the clones are affected too.
    return GetRecord().DetachNative<CNativeCursor>();
}

CNativeCursor* CreateNativeSystemCursor(int kind) {
    for (const auto& [knownKind, shape] : kShapes)
        if (knownKind == kind)
            return CNativeCursor::Create(shape);
    return CNativeCursor::Create(ECursorShape::Arrow);
}

CNativeCursor* CreateNativeCustomCursor(const char*) {
    // CreateCustomCursor passes this null on through Wrap, without making a handle.
    return nullptr;
}

} // namespace Quarx::GUI
