#include "gui/macos/EventRecords.h"

#include "graphics/NativeGeometry.h"
#include "gui/macos/ViewFunctions.h"

namespace Quarx::GUI::Private {
namespace {

using Platform::EEventType;
namespace Characters = Platform::KeyCharacters;
namespace Flags = Platform::ModifierFlags;

struct KeyRange {
    char16_t first;
    char16_t last;
    EKeyCode code;
};

constexpr KeyRange Key(char16_t character, EKeyCode code) {
    return {character, character, code};
}

constexpr KeyRange kKeyCodes[] = {
    Key(Characters::kTab, kKeyTab),
    Key(Characters::kReturn, kKeyReturn),
    Key(Characters::kEscape, kKeyEscape),
    Key(Characters::kSpace, kKeySpace),
    Key(Characters::kUpArrow, kKeyUp),
    Key(Characters::kDownArrow, kKeyDown),
    Key(Characters::kLeftArrow, kKeyLeft),
    Key(Characters::kRightArrow, kKeyRight),
    Key(Characters::kPageUp, kKeyPageUp),
    Key(Characters::kPageDown, kKeyPageDown),
    Key(Characters::kMenu, kKeyAlt),
    // Function keys of terminals, such as Print, Undo and Help.
    {0xF736, 0xF73B, kKeyNone},
    {0xF73F, 0xF747, kKeyNone},
};

EKeyCode ToKeyCode(char16_t character, uint32_t flags) {
    if (character == Characters::kBackspace || character == Characters::kDelete)
        return flags & Flags::kFunction ? kKeyDelete : kKeyBackspace;
    for (const KeyRange& range : kKeyCodes)
        if (character >= range.first && character <= range.last)
            return range.code;
    return kKeyCharacter;
}

} // namespace

bool IsModifierPressed(const INativeEvent& call, int modifier) {
    constexpr uint32_t kFlagsByModifier[] = {Flags::kOption, Flags::kShift, Flags::kControl};
    return call.GetNSEvent() && modifier >= kModifierAlt && modifier <= kModifierControl &&
           (call.GetNSEvent()->modifierFlags & kFlagsByModifier[modifier]);
}

ENamedKey GetNamedKey(const IKeyEvent& event) {
    const NativeEventHandle native = event.GetNativeEvent().GetNSEvent();
    if (!native || native->charactersIgnoringModifiers.size() != 1)
        return ENamedKey::kOther;
    switch (native->charactersIgnoringModifiers[0]) {
    case Characters::kHome:
        return ENamedKey::kHome;
    case Characters::kEnd:
        return ENamedKey::kEnd;
    default:
        return ENamedKey::kOther;
    }
}

Core::C2DPoint COSXMouseEvent::GetPosition() const {
    const NativeViewHandle view = OSXGUIUtils::AsNSView(m_call.GetReceiver());
    if (!view || !m_call.GetNSEvent())
        return {};
    return OSXGUIUtils::FromCocoaPoint(view, view->ConvertFromWindow(m_call.GetNSEvent()->locationInWindow));
}

bool COSXMouseEvent::IsButtonPressed(int button) const {
    return m_call.GetNSEvent() && ((button == kButtonLeft && m_left) || (button == kButtonRight && m_right) ||
                                   (button == kButtonMiddle && m_middle));
}

bool COSXMouseEvent::IsAnyButtonPressed() const {
    return IsButtonPressed(kButtonLeft) || IsButtonPressed(kButtonRight) || IsButtonPressed(kButtonMiddle);
}

int COSXMouseWheelEvent::GetDelta() const {
    return m_call.GetNSEvent() ? Graphics::TruncateToInt(m_call.GetNSEvent()->deltaY) : 0;
}

int COSXKeyEvent::GetKeyCode() const {
    const NativeEventHandle event = m_call.GetNSEvent();
    if (!event)
        return kKeyNone;
    if (event->type == EEventType::FlagsChanged) {
        if (IsKeyPressed(kModifierAlt))
            return kKeyAlt;
        return IsKeyPressed(kModifierShift) ? kKeyShift : kKeyNone;
    }
    const bool isKey = event->type == EEventType::KeyDown || event->type == EEventType::KeyUp;
    const std::u16string& characters = event->charactersIgnoringModifiers;
    return isKey && characters.size() == 1 ? ToKeyCode(characters[0], event->modifierFlags) : kKeyNone;
}

int COSXKeyEvent::GetChar() const {
    const NativeEventHandle event = m_call.GetNSEvent();
    if (!event || event->characters.size() != 1 || event->characters[0] > UINT8_MAX)
        return -1;
    return static_cast<int8_t>(event->characters[0]);
}

} // namespace Quarx::GUI::Private
