#pragma once

#include "platform/graphics/NativeCursor.h"

namespace Quarx::Graphics {
class CSharedNativeRecord;
}

namespace Quarx::GUI {

/// The kinds of system cursor. Those that the system has no pointer for show the arrow.
enum ECursorKind : int {
    kCursorNormal,
    kCursorHand,
    kCursorCross,
    kCursorWait,
    kCursorUp,
    kCursorSize,
    kCursorSizeHorizontal,
    kCursorSizeVertical,
    kCursorSizeUpLeft,
    kCursorSizeUpRight,
    kCursorNo,
    kCursorWorking,
    kCursorIBeam,
    kCursorOpenHand,
};

/// [main] A handle on a mouse pointer.
class ICursor {
public:
    virtual ~ICursor() = default;

    /// Stays the cursor's. May be null.
    virtual Platform::CNativeCursor* GetNativeCursor() const = 0;

    /// A new handle on the same native cursor, owned by the caller.
    [[nodiscard]] virtual ICursor* Clone() const = 0;

    /// Takes over the caller's reference. Other handles keep the old native cursor.
    virtual void SetNativeCursor(Platform::CNativeCursor* cursor) = 0;
};

class CCursor : public ICursor {
public:
    /// Takes over the caller's reference.
    explicit CCursor(Platform::CNativeCursor* cursor);
    explicit CCursor(Graphics::CSharedNativeRecord& record);
    CCursor(const CCursor&) = delete;
    CCursor& operator=(const CCursor&) = delete;
    ~CCursor() override;

    /// A new cursor, owned by the caller, for an `ECursorKind`; any other number gives the arrow.
    [[nodiscard]] static CCursor* CreateSystemCursor(int kind);

    /// A new cursor from an image file, owned by the caller, or null; see `CreateNativeCustomCursor`.
    [[nodiscard]] static CCursor* CreateCustomCursor(const char* path);

    Platform::CNativeCursor* GetNativeCursor() const override;
    CCursor* Clone() const override;
    void SetNativeCursor(Platform::CNativeCursor* cursor) override;

protected:
    Graphics::CSharedNativeRecord& GetRecord() const { return *m_record; }

private:
    Graphics::CSharedNativeRecord* m_record;
};

/// A cursor that can give its native cursor back.
class CCursorAdapter : public CCursor {
public:
    explicit CCursorAdapter(Platform::CNativeCursor* cursor) : CCursor(cursor) {}

    /// Hands the reference to the caller; this cursor and its clones are left without a native cursor.
    virtual Platform::CNativeCursor* Detach();
};

/// The pointer for an `ECursorKind`. The caller owns the reference.
[[nodiscard]] Platform::CNativeCursor* CreateNativeSystemCursor(int kind);

/// Always null: this platform makes no pointers from image files.
[[nodiscard]] Platform::CNativeCursor* CreateNativeCustomCursor(const char* path);

} // namespace Quarx::GUI
