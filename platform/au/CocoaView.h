#pragma once

#include "platform/au/AudioUnit.h"
#include "platform/au/CoreFoundation.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/runtime/Message.h"

// [main] A unit's own editor: a class in the unit's bundle that makes views for it.
namespace Quarx::Platform::AU {

/// What `kAudioUnitProperty_CocoaUI` answers: the bundle, then one or more class names. The host releases them all.
struct AudioUnitCocoaViewInfo {
    CFURLRef mCocoaAUViewBundleLocation;
    CFStringRef mCocoaAUViewClass[1];
};

/// The protocol of view factories, and its two messages.
inline constexpr char kAUCocoaUIBase[] = "AUCocoaUIBase";
inline constexpr TMessage<UInt32> kInterfaceVersion{"interfaceVersion"};
/// Answers an autoreleased view, or null.
inline constexpr TMessage<CView*, AudioUnit, UISize> kUIViewForAudioUnit{"uiViewForAudioUnit:withSize:"};

/// Null when nothing is at the path.
TRef<CFBundle> BundleWithPath(CFStringRef path);
/// Loads the bundle's code, which registers its classes, and finds the class. Null when it has none of the name.
CClass* ClassNamed(CFBundle& bundle, CFStringRef name);

/// For the code that defines a class.
void DeclareProtocol(CClass& implementer, const char* protocol);
/// Also by inheritance.
bool ConformsToProtocol(const CClass& candidate, const char* protocol);
bool InstancesRespondToSelector(const CClass& candidate, Selector selector);

} // namespace Quarx::Platform::AU
