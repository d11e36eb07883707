/*
 * Ties commands, cursors, colours and strings to the native toolkit. A target is a native helper
 * object that keeps a plain pointer to its command, and for menus also to the menu, in instance
 * variables. The callbacks read those variables anew at each action, so clearing or replacing one
 * takes effect at the next action.
 */
#include "gui/macos/CocoaUtilities.h"

#include "graphics/resources/Cursor.h"
#include "gui/macos/ObjCRuntime.h"
#include "platform/ui/Application.h"

namespace Quarx::GUI::OSXGUIUtils {
namespace {

using namespace ObjCRuntime;
using Platform::CApplication;
using Platform::CNativeCursor;
using Platform::CObject;
using Platform::CUIColor;
using Platform::TRef;

constexpr char kCallbackVariable[] = "m_callbackMember";
constexpr char kMenuVariable[] = "m_hMenuMember";
// A double, so that dividing a colour byte by it keeps the fraction: 51 / 255 gives 0.2 where
// integers would give 0.
constexpr double kFullByte = 255;

void OnAction(CObject* self, NativeSelector, CObject*) {
    if (auto* command = GetVariable<Core::ICommand>(self, kCallbackVariable))
        command->Execute();
}

// Does nothing unless both pointers are set. The index is asked of the menu at the moment of
// selection, so it follows items that were added or removed since the target was made.
void OnMenuItemSelected(CObject* self, NativeSelector, CObject* item) {
    auto* command = GetVariable<Core::TIArgCommand<int>>(self, kCallbackVariable);
    auto* menu = GetVariable<CObject>(self, kMenuVariable);
    if (command && menu)
        command->Execute(Platform::Messages::kIndexOfItem.Send(menu, item));
}

// Clamps first, since converting a double outside the byte's range is undefined. The fraction is
// dropped: 0.5 becomes 127.5 and then 127.
uint8_t ToByte(double component) {
    return static_cast<uint8_t>(std::clamp(component, 0.0, 1.0) * kFullByte);
}

} // namespace

// Whatever needs the display connects to it, so the pool does not: a plug-in whose editor is never opened never starts
// the toolkit, not even while it closes.
CAutoreleasePool::CAutoreleasePool() = default;

CNativeCursor* GetCurrentCursor() {
    return &CApplication::GetShared().GetCursor();
}

void SetCursor(CNativeCursor* cursor) {
    if (cursor && cursor != GetCurrentCursor())
        CApplication::GetShared().SetCursor(*cursor);
}

CNativeCursor* GetSystemCursor(int kind) {
    // This cursor serves only to tell the shape and is let go on return; the answer is the
    // application's cursor of that shape.
    const Platform::TCountedPtr<CNativeCursor> cursor(CreateNativeSystemCursor(kind));
    return &CApplication::GetSystemCursor(cursor->GetShape());
}

CNativeCursor* CreateSystemCursor(int kind) {
    return Platform::Retained(GetSystemCursor(kind));
}

Graphics::CRGBColor GetSystemColor(int kind) {
    if (kind == kSystemColorText)
        return FromNSColor(CUIColor::GetTextColor().Get());
    if (kind == kSystemColorTextBackground || kind == kSystemColorEditBackground)
        return FromNSColor(CUIColor::GetTextBackgroundColor().Get());
    return {};
}

// Carries over red, green and blue only.
Graphics::CRGBColor FromNSColor(const CUIColor* color) {
    if (!color)
        return {};
    const CUIColor::Components& components = color->GetComponents();
    return {ToByte(components.red), ToByte(components.green), ToByte(components.blue)};
}

TRef<CUIColor> CreateNSColor(const Graphics::CRGBColor& color) {
    return CUIColor::Create({color.red / kFullByte, color.green / kFullByte, color.blue / kFullByte});
}

TRef<Platform::CString> CreateNSString(const char* text) {
    return Platform::CString::Create(text ? text : "");
}

TRef<CObject> CreateActionTarget(Core::ICommand* command) {
    // OnAction reads the variable back as a Core::ICommand, so the pointer stored here must have
    // that very type.
    return CreateHelperObject("COSXActionTarget", kCallbackVariable, command, [](NativeClassHandle targetClass) {
        AddObjCMethodWithObject(targetClass, kOnAction, OnAction);
    });
}

TRef<CObject> CreateMenuItemTarget(Core::TIArgCommand<int>* command, NativeObjectHandle menu) {
    auto target =
        CreateHelperObject("CPopupMenu_CMenuItemTarget", kCallbackVariable, command, [](NativeClassHandle targetClass) {
            // The Objective-C runtime takes new instance variables only while a class is being
            // built, so the menu's variable is declared here and filled in below, once the object
            // exists.
            targetClass->AddVariable(kMenuVariable);
            AddObjCMethodWithObject(targetClass, kMenuItemSelected, OnMenuItemSelected);
        });
    SetMenuOfTarget(target.Get(), menu);
    return target;
}

void SetMenuOfTarget(NativeObjectHandle target, NativeObjectHandle menu) {
    if (target)
        target->SetVariable(kMenuVariable, menu);
}

// Clears the command alone. A menu target keeps its menu pointer, but its callback needs both and
// so stays silent.
void DisconnectTarget(NativeObjectHandle target) {
    if (target)
        target->SetVariable(kCallbackVariable, nullptr);
}

NativeClassHandle GetFlippedClass(NativeClassHandle viewClass) {
    return GetOrCreateSubclass("OSXGUIUtils_Flipped", viewClass, [viewClass](const char* name) {
        // The new class overrides only the answer to isFlipped. The conversions for views ask that
        // same question, and leave y as it is for such a view.
        NativeClassHandle flipped = Platform::CClass::Allocate(name, viewClass);
        AddObjCMethodReturningBool(flipped, Platform::Messages::kIsFlipped,
                                   [](CObject*, NativeSelector) { return true; });
        return flipped;
    });
}

} // namespace Quarx::GUI::OSXGUIUtils
