#pragma once

#include "gui/NativeHandles.h"
#include "platform/ui/Messages.h"

#include <functional>

/// Makes the classes through which native objects call the toolkit. Their names are unique to the loaded image, and
/// they are disposed when it is unloaded. Every function takes null and then answers null or false.
namespace Quarx::GUI::ObjCRuntime {

/// The name behind the image's prefix. The caller frees it with `delete[]`.
[[nodiscard]] char* MakeUniqueObjCClassName(const char* name);

/// Starts a class under exactly this name. Without a superclass name it derives from the root class.
NativeClassHandle AllocateClass(const char* name, const char* superclassName = nullptr);
/// Completes a class and records it for disposal.
bool RegisterClass(NativeClassHandle nativeClass);
NativeClassHandle GetClass(const char* name);
/// The class must not be null.
const char* GetClassName(NativeClassHandle nativeClass);
/// Answers the previous class.
NativeClassHandle SetClass(NativeObjectHandle object, NativeClassHandle nativeClass);
NativeObjectHandle DynamicCast(NativeObjectHandle object, NativeClassHandle nativeClass);

/// The class that a toolkit class of that name lays over a native one. The first time, `build` allocates it under the
/// unique name that it is given.
NativeClassHandle GetOrCreateSubclass(const char* name, NativeClassHandle baseClass,
                                      const std::function<NativeClassHandle(const char* uniqueName)>& build);

/// [any] A new object of a helper class whose one pointer variable holds `value`. The class derives from the root
/// class, and `setUp` adds its methods the first time.
Platform::TRef<Platform::CObject> CreateHelperObject(const char* className, const char* variable, void* value,
                                                     void (*setUp)(NativeClassHandle));

/// Gives an adopted object its own class back, unless another image has laid a class over ours meanwhile. Ours then
/// stays in the chain, where it passes everything on once it is disposed.
void RestoreClass(NativeObjectHandle object, NativeClassHandle ownClass);

template <class T>
T* GetVariable(NativeObjectHandle object, const char* name) {
    return object ? static_cast<T*>(object->GetVariable(name)) : nullptr;
}

/// Adds methods of one type to a class that is not registered yet. The first method for a selector stays.
template <class Result, class... Arguments>
struct TMethodAdder {
    using Message = Platform::TMessage<Result, Arguments...>;

    bool operator()(NativeClassHandle nativeClass, Message message, typename Message::Function function) const {
        return message.AddTo(nativeClass, function, types);
    }

    const char* types;
};

inline constexpr TMethodAdder<void> AddObjCMethodNoArgs{"v@:"};
inline constexpr TMethodAdder<void, NativeObjectHandle> AddObjCMethodWithObject{"v@:@"};
inline constexpr TMethodAdder<bool> AddObjCMethodReturningBool{"c@:"};
inline constexpr TMethodAdder<NativeObjectHandle> AddObjCMethodReturningObject{"@@:"};
inline constexpr TMethodAdder<void, bool> AddObjCMethodWithBool{"v@:B"};
inline constexpr TMethodAdder<void, char> AddObjCMethodWithChar{"v@:c"};
inline constexpr TMethodAdder<NativeObjectHandle, Platform::UIPoint> AddObjCMethodWithPoint{"@@:{_NSPoint=ff}"};
inline constexpr TMethodAdder<void, Platform::UIRect> AddObjCMethodWithRect{"v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}"};
inline constexpr TMethodAdder<bool, NativeObjectHandle> AddObjCMethodObjectToBool{"c@:@"};

/// Statics with these priorities are made before all others of the image and destroyed after them. Adopted objects
/// must have their own classes back before ours are disposed, so the class registry comes first and goes last.
constexpr int kClassRegistryPriority = 201;
constexpr int kObjectRegistryPriority = 202;

} // namespace Quarx::GUI::ObjCRuntime
