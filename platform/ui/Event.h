#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/runtime/Object.h"

#include <cstdint>

union _GdkEvent;

namespace Quarx::Platform {

enum class EEventType : int {
    LeftMouseDown = 1,
    LeftMouseUp = 2,
    RightMouseDown = 3,
    RightMouseUp = 4,
    MouseMoved = 5,
    LeftMouseDragged = 6,
    RightMouseDragged = 7,
    MouseEntered = 8,
    MouseExited = 9,
    KeyDown = 10,
    KeyUp = 11,
    FlagsChanged = 12,
    ScrollWheel = 22,
    OtherMouseDown = 25,
    OtherMouseUp = 26,
    OtherMouseDragged = 27,
};

/// The bits of `CEvent::modifierFlags`.
namespace ModifierFlags {
constexpr uint32_t kShift = 1u << 17;
constexpr uint32_t kControl = 1u << 18;
constexpr uint32_t kOption = 1u << 19;   ///< The Alt key.
constexpr uint32_t kCommand = 1u << 20;  ///< The Super key.
constexpr uint32_t kFunction = 1u << 23; ///< The event's key is one of the function keys.
} // namespace ModifierFlags

/// What `CEvent::characters` holds for keys that type nothing.
namespace KeyCharacters {
constexpr char16_t kTab = 9;
constexpr char16_t kReturn = 13;
constexpr char16_t kEscape = 27;
constexpr char16_t kSpace = 32;
constexpr char16_t kBackspace = 127;
constexpr char16_t kUpArrow = 0xF700;
constexpr char16_t kDownArrow = 0xF701;
constexpr char16_t kLeftArrow = 0xF702;
constexpr char16_t kRightArrow = 0xF703;
constexpr char16_t kF1 = 0xF704; ///< F2 to F35 follow.
constexpr char16_t kInsert = 0xF727;
constexpr char16_t kDelete = 0xF728;
constexpr char16_t kHome = 0xF729;
constexpr char16_t kEnd = 0xF72B;
constexpr char16_t kPageUp = 0xF72C;
constexpr char16_t kPageDown = 0xF72D;
constexpr char16_t kMenu = 0xF735;
} // namespace KeyCharacters

/// The record of one input event.
class CEvent : public CObject {
public:
    static CClass* StaticClass();
    static TRef<CEvent> Create(EEventType type);

    /// Whether this is a press of the key with that character.
    bool IsKeyDown(char16_t character) const;

    EEventType type = EEventType::MouseMoved;
    uint32_t modifierFlags = 0;

    /// The bottom-left corner of the pixel under the pointer.
    UIPoint locationInWindow;
    /// 1 for a single click, 2 for the second of a double click, and so on; a release repeats its press's count.
    int clickCount = 0;
    /// For a press: another mouse button is down already.
    bool otherButtonsHeld = false;
    /// Wheel notches; positive away from the user and to the left.
    double deltaX = 0;
    double deltaY = 0;

    /// Empty for a dead key.
    std::u16string characters;
    /// The same as if no modifier but Shift were held.
    std::u16string charactersIgnoringModifiers;

    /// The key event as GTK reported it, which controls need; null in an event that a program made.
    std::shared_ptr<_GdkEvent> source;
};

} // namespace Quarx::Platform
