/*
 * Registers the event class, makes events and tests them for a key press.
 */
#include "platform/ui/Event.h"

#include "platform/ui/runtime/NativeClass.h"

namespace Quarx::Platform {

QUARX_PLAIN_NATIVE_CLASS(CEvent, "NSEvent", CObject);

TRef<CEvent> CEvent::Create(EEventType type) {
    auto event = Make<CEvent>();
    event->type = type;
    return event;
}

// Compares the whole text, so an empty or longer one matches no character.
bool CEvent::IsKeyDown(char16_t character) const {
    return type == EEventType::KeyDown && charactersIgnoringModifiers == std::u16string_view(&character, 1);
}

} // namespace Quarx::Platform
