/*
 * Turns GDK input events into event records. Both entry points start from CreateRecord, which
 * fills the modifier flags from the event's state; pointer events then gain clicks, deltas and a
 * place in the window, key events their characters. Constant tables pair GDK's numbers with the
 * records' values. Only click counting remembers earlier events, in statics without a lock, so
 * button events must come in order and from one thread.
 */
#include "platform/ui/gtk/EventTranslation.h"

#include <cmath>
#include <gtk/gtk.h>

namespace Quarx::Platform {
namespace {

struct Modifier {
    uint32_t flag;
    guint mask;
    guint keys[4];
};

// With Shift held, the Alt keys are Meta in most layouts.
constexpr Modifier kModifiers[] = {
    {ModifierFlags::kShift, GDK_SHIFT_MASK, {GDK_KEY_Shift_L, GDK_KEY_Shift_R}},
    {ModifierFlags::kControl, GDK_CONTROL_MASK, {GDK_KEY_Control_L, GDK_KEY_Control_R}},
    {ModifierFlags::kOption, GDK_MOD1_MASK, {GDK_KEY_Alt_L, GDK_KEY_Alt_R, GDK_KEY_Meta_L, GDK_KEY_Meta_R}},
    {ModifierFlags::kCommand, GDK_MOD4_MASK, {GDK_KEY_Super_L, GDK_KEY_Super_R}},
};

struct Button {
    guint number;
    guint mask;
    EEventType down;
    EEventType dragged;
    EEventType up;
};

// The order decides which button a drag belongs to: with the primary and secondary both held,
// FindHeldButton stops at the primary and the motion is LeftMouseDragged.
constexpr Button kButtons[] = {
    {GDK_BUTTON_PRIMARY, GDK_BUTTON1_MASK, EEventType::LeftMouseDown, EEventType::LeftMouseDragged,
     EEventType::LeftMouseUp},
    {GDK_BUTTON_SECONDARY, GDK_BUTTON3_MASK, EEventType::RightMouseDown, EEventType::RightMouseDragged,
     EEventType::RightMouseUp},
    {GDK_BUTTON_MIDDLE, GDK_BUTTON2_MASK, EEventType::OtherMouseDown, EEventType::OtherMouseDragged,
     EEventType::OtherMouseUp},
};

struct SpecialKey {
    char16_t character;
    guint keys[2];
};

constexpr SpecialKey kSpecialKeys[] = {
    {KeyCharacters::kTab, {GDK_KEY_Tab, GDK_KEY_ISO_Left_Tab}},
    {KeyCharacters::kReturn, {GDK_KEY_Return, GDK_KEY_KP_Enter}},
    {KeyCharacters::kBackspace, {GDK_KEY_BackSpace}},
    {KeyCharacters::kUpArrow, {GDK_KEY_Up, GDK_KEY_KP_Up}},
    {KeyCharacters::kDownArrow, {GDK_KEY_Down, GDK_KEY_KP_Down}},
    {KeyCharacters::kLeftArrow, {GDK_KEY_Left, GDK_KEY_KP_Left}},
    {KeyCharacters::kRightArrow, {GDK_KEY_Right, GDK_KEY_KP_Right}},
    {KeyCharacters::kInsert, {GDK_KEY_Insert, GDK_KEY_KP_Insert}},
    {KeyCharacters::kDelete, {GDK_KEY_Delete, GDK_KEY_KP_Delete}},
    {KeyCharacters::kHome, {GDK_KEY_Home, GDK_KEY_KP_Home}},
    {KeyCharacters::kEnd, {GDK_KEY_End, GDK_KEY_KP_End}},
    {KeyCharacters::kPageUp, {GDK_KEY_Page_Up, GDK_KEY_KP_Page_Up}},
    {KeyCharacters::kPageDown, {GDK_KEY_Page_Down, GDK_KEY_KP_Page_Down}},
    {KeyCharacters::kMenu, {GDK_KEY_Menu}},
};

template <size_t Count>
bool Holds(const guint (&keys)[Count], guint key) {
    // Without the zero test, a key value of 0 would match the unused places of a row and pass for
    // Shift.
    return key != 0 && std::ranges::find(keys, key) != std::end(keys);
}

guint GetState(const GdkEvent& event) {
    GdkModifierType state{};
    gdk_event_get_state(&event, &state);
    return state;
}

TRef<CEvent> CreateRecord(EEventType type, const GdkEvent& event) {
    auto record = CEvent::Create(type);
    for (const Modifier& modifier : kModifiers)
        if (GetState(event) & modifier.mask)
            record->modifierFlags |= modifier.flag;
    return record;
}

// For a button event the state is that from before it: a press does not show its own button yet, a
// release still does, so TranslateButton uses the answer only for a press.
const Button* FindHeldButton(const GdkEvent& event) {
    const auto held =
        std::ranges::find_if(kButtons, [&](const Button& button) { return GetState(event) & button.mask; });
    return held != std::end(kButtons) ? held : nullptr;
}

/// GTK stops counting at three and reports the count only after the press itself.
int CountClicks(const GdkEventButton& event) {
    static GdkEventButton previous{};
    static int count = 0;
    if (event.type == GDK_BUTTON_RELEASE)
        return event.button == previous.button ? count : 1;

    int interval = 0;
    int distance = 0;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &interval, "gtk-double-click-distance", &distance,
                 nullptr);
    // Each press is measured against the one before it, so a series can grow past three. With an
    // interval of 400, presses at 1000, 1300 and 1600 count 1, 2 and 3; one at 2000 is exactly 400
    // later and starts again at 1. The unsigned subtraction stays right when the time wraps.
    const bool continues = event.button == previous.button && event.time - previous.time < guint(interval) &&
                           std::abs(event.x_root - previous.x_root) <= distance &&
                           std::abs(event.y_root - previous.y_root) <= distance;
    previous = event;
    return count = continues ? count + 1 : 1;
}

TRef<CEvent> TranslateButton(const GdkEvent& event) {
    const auto button = std::ranges::find(kButtons, event.button.button, &Button::number);
    if (button == std::end(kButtons))
        return {};
    const bool pressed = event.type == GDK_BUTTON_PRESS;
    auto record = CreateRecord(pressed ? button->down : button->up, event);
    record->clickCount = CountClicks(event.button);
    record->otherButtonsHeld = pressed && FindHeldButton(event);
    return record;
}

TRef<CEvent> TranslateScroll(const GdkEvent& event) {
    auto record = CreateRecord(EEventType::ScrollWheel, event);
    const GdkScrollDirection direction = event.scroll.direction;
    const bool smooth = direction == GDK_SCROLL_SMOOTH;
    // GDK counts right and down as positive, the record left and up: one notch up gives 1 - 0 = 1,
    // and a smooth delta_y of 1.5 gives -1.5.
    record->deltaX = smooth ? -event.scroll.delta_x : (direction == GDK_SCROLL_LEFT) - (direction == GDK_SCROLL_RIGHT);
    record->deltaY = smooth ? -event.scroll.delta_y : (direction == GDK_SCROLL_UP) - (direction == GDK_SCROLL_DOWN);
    return record;
}

/// During a drag the motion events go on outside the window and tell the rest.
bool LeavesWindow(const GdkEvent& event) {
    const GdkEventCrossing& crossing = event.crossing;
    // Moving onto a child window reports GDK_NOTIFY_INFERIOR and is no exit, nor is the start of a
    // grab; a leave reported when a grab ends does count.
    return crossing.window == gdk_window_get_toplevel(crossing.window) && crossing.detail != GDK_NOTIFY_INFERIOR &&
           (crossing.mode == GDK_CROSSING_NORMAL || crossing.mode == GDK_CROSSING_UNGRAB) && !FindHeldButton(event);
}

TRef<CEvent> CreatePointerRecord(const GdkEvent& event) {
    switch (event.type) {
    case GDK_BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
        return TranslateButton(event);
    case GDK_MOTION_NOTIFY:
        return CreateRecord(FindHeldButton(event) ? FindHeldButton(event)->dragged : EEventType::MouseMoved, event);
    case GDK_SCROLL:
        return TranslateScroll(event);
    case GDK_LEAVE_NOTIFY:
        return LeavesWindow(event) ? CreateRecord(EEventType::MouseExited, event) : nullptr;
    // GDK_2BUTTON_PRESS and GDK_3BUTTON_PRESS end here: they come in addition to the plain
    // presses, which are counted already.
    default:
        return {};
    }
}

std::u16string ToCharacters(guint key) {
    for (const SpecialKey& special : kSpecialKeys)
        if (Holds(special.keys, key))
            return {special.character};
    if (key >= GDK_KEY_F1 && key <= GDK_KEY_F35)
        return {static_cast<char16_t>(KeyCharacters::kF1 + key - GDK_KEY_F1)};

    // A key without a character gives 0, which converts to an empty string; a character above
    // U+FFFF gives two units.
    const gunichar character = gdk_keyval_to_unicode(key);
    const std::unique_ptr<gunichar2, decltype(&g_free)> units(g_ucs4_to_utf16(&character, 1, nullptr, nullptr, nullptr),
                                                              g_free);
    std::u16string text;
    for (const gunichar2* unit = units.get(); unit && *unit; ++unit)
        text += static_cast<char16_t>(*unit);
    return text;
}

} // namespace

TRef<CEvent> TranslatePointerEvent(const GdkEvent& event, double windowHeight) {
    TRef<CEvent> record = CreatePointerRecord(event);
    if (!record)
        return {};
    double x = 0;
    double y = 0;
    gdk_event_get_coords(&event, &x, &y);
    // The coordinates are relative to the window that got the event, which may be a child, so they
    // are carried up parent by parent.
    for (GdkWindow* window = event.any.window; window != gdk_window_get_toplevel(window);
         window = gdk_window_get_parent(window))
        gdk_window_coords_to_parent(window, x, y, &x, &y);
    // Moves the origin from the top left to the bottom left, in whole pixels: in a window 100
    // high, y = 10.7 becomes 100 - 1 - 10 = 89, and the top row 0 becomes 99.
    record->locationInWindow = {std::floor(x), windowHeight - 1 - std::floor(y)};
    return record;
}

TRef<CEvent> TranslateKeyEvent(const GdkEvent& event) {
    const bool pressed = event.type == GDK_KEY_PRESS;
    auto record = CreateRecord(pressed ? EEventType::KeyDown : EEventType::KeyUp, event);
    record->source.reset(gdk_event_copy(&event), gdk_event_free);

    // The event's state is that from before the key.
    for (const Modifier& modifier : kModifiers) {
        if (Holds(modifier.keys, event.key.keyval)) {
            record->type = EEventType::FlagsChanged;
            // Pressing Shift adds its flag, which the state lacks; releasing it takes away the one
            // that the state still has.
            record->modifierFlags = (record->modifierFlags & ~modifier.flag) | (pressed ? modifier.flag : 0);
            return record;
        }
    }

    record->characters = record->charactersIgnoringModifiers = ToCharacters(event.key.keyval);
    const char16_t character = record->characters.size() == 1 ? record->characters[0] : 0;
    if (character >= KeyCharacters::kUpArrow && character <= KeyCharacters::kMenu)
        record->modifierFlags |= ModifierFlags::kFunction;
    // Control with c gives 0x63 & 0x1F = 0x03, while charactersIgnoringModifiers keeps the c. The
    // bound is needed because g_ascii_isalpha looks at the low byte alone: U+0163 would pass for
    // c.
    if ((record->modifierFlags & ModifierFlags::kControl) && character < 0x80 && g_ascii_isalpha(character))
        record->characters = {static_cast<char16_t>(character & 0x1F)};
    return record;
}

} // namespace Quarx::Platform
