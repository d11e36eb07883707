/*
 * Shows an audio unit's editor in a host view and keeps the reported size in step with it. Opening
 * first clears the earlier editor, then tries the Cocoa view factories that the unit names, and
 * falls back on the Carbon view component when no view results. The Cocoa view becomes a subview
 * of the parent, while the Carbon view lives in a child window. Idle has to be called regularly,
 * since it is what notices a view that resized itself.
 */
#include "hosting/au/AUEditorAdapter.h"

#include "gui/macos/CocoaUtilities.h"
#include "gui/macos/ViewFunctions.h"
#include "platform/au/CarbonView.h"
#include "platform/au/CocoaView.h"
#include "platform/system/ForeignCall.h"

#include <cmath>
#include <vector>

namespace Quarx::Audio::AUHost {

using namespace Platform::AU;
using Platform::CView;
using Platform::TRef;

namespace {

/// Where and how large a view component is asked to make its view.
constexpr Float32Point kCarbonViewLocation{0, 0};
constexpr Float32Point kCarbonViewSize{320, 200};

/// The property's bytes, aligned for the pointers that it holds; empty when the unit does not answer it.
std::vector<void*> ReadProperty(AudioUnit unit, AudioUnitPropertyID property, UInt32& size) {
    size = 0;
    if (AudioUnitGetPropertyInfo(unit, property, kAudioUnitScope_Global, 0, &size, nullptr) != noErr || size == 0)
        return {};
    // Rounds up to whole pointers: where a pointer has 8 bytes, a 12-byte answer gets (12 + 7) / 8
    // = 2 elements.
    std::vector<void*> buffer((size + sizeof(void*) - 1) / sizeof(void*));
    if (AudioUnitGetProperty(unit, property, kAudioUnitScope_Global, 0, buffer.data(), &size) != noErr)
        return {};
    return buffer;
}

Core::C2DSize ToPixels(const Platform::UIRect& frame) {
    return {static_cast<int>(frame.size.width), static_cast<int>(frame.size.height)};
}

/// The host owns the bundle address and the class names that the unit answered.
void ReleaseCocoaViewInfo(const std::vector<void*>& buffer, UInt32 size) {
    if (size < sizeof(CFURLRef))
        return;
    const auto* info = reinterpret_cast<const AudioUnitCocoaViewInfo*>(buffer.data());
    // The structure is one URL followed by as many class names as fit: with 8-byte pointers, 24
    // bytes hold the URL and two names.
    for (size_t index = 0; index < (size - sizeof(CFURLRef)) / sizeof(CFStringRef); ++index)
        CFRelease(info->mCocoaAUViewClass[index]);
    CFRelease(info->mCocoaAUViewBundleLocation);
}

bool IsViewFactory(const Platform::CClass* candidate) {
    return candidate && ConformsToProtocol(*candidate, kAUCocoaUIBase) &&
           InstancesRespondToSelector(*candidate, kInterfaceVersion.selector) &&
           InstancesRespondToSelector(*candidate, kUIViewForAudioUnit.selector);
}

} // namespace

bool HasAUEditor(AudioUnit unit) {
    UInt32 size = 0;
    if (const std::vector<void*> cocoaView = ReadProperty(unit, kAudioUnitProperty_CocoaUI, size); !cocoaView.empty()) {
        // Asking already hands over references, so they are released even though just the answer's
        // presence matters. A true result does not promise that Open succeeds, as no class is
        // loaded here.
        ReleaseCocoaViewInfo(cocoaView, size);
        return true;
    }
    return !ReadProperty(unit, kAudioUnitProperty_GetUIComponentList, size).empty();
}

bool CAUEditorAdapter::Open(GUI::NativeViewHandle parent) {
    Close();
    const GUI::OSXGUIUtils::CAutoreleasePool pool;
    m_parent = parent;
    if (OpenCocoaView()) {
        UpdateSize(GUI::OSXGUIUtils::GetViewSize(m_cocoaView.Get()));
        if (parent)
            parent->AddSubview(*m_cocoaView);
        return true;
    }
    return OpenCarbonView();
}

bool CAUEditorAdapter::OpenCocoaView() {
    UInt32 size = 0;
    std::vector<void*> buffer = ReadProperty(m_unit, kAudioUnitProperty_CocoaUI, size);
    if (buffer.empty() || size < sizeof(CFURLRef))
        return false;
    const auto* info = reinterpret_cast<const AudioUnitCocoaViewInfo*>(buffer.data());
    const size_t classes = (size - sizeof(CFURLRef)) / sizeof(CFStringRef);
    // Stops at the first class that yields a view. A class that fails is skipped with continue, so
    // that the release after the loop is still reached.
    for (size_t index = 0; index < classes && !m_cocoaView; ++index) {
        CFStringRef path = CFURLCopyPath(info->mCocoaAUViewBundleLocation);
        // The URL's path is percent-escaped, so "My%20Unit" has to become "My Unit" before it can
        // name a folder.
        CFStringRef unescaped = CFURLCreateStringByReplacingPercentEscapes(nullptr, path, CFSTR(""));
        CFRelease(path);
        const TRef<CFBundle> bundle = BundleWithPath(unescaped);
        CFRelease(unescaped);
        Platform::CClass* factoryClass = bundle ? ClassNamed(*bundle, info->mCocoaAUViewClass[index]) : nullptr;
        if (!IsViewFactory(factoryClass))
            continue;
        // The factory's class and its view are the unit's code.
        const auto factory = TRef<Platform::CObject>::Adopt(Platform::CallForeign(
            {Platform::GetMethodTable(factoryClass), nullptr, "CreateInstance"},
            static_cast<Platform::CObject*>(nullptr), [factoryClass] { return factoryClass->CreateInstance(); }));
        if (!factory)
            continue;
        const Core::C2DSize wanted = GetSize();
        const Platform::UISize viewSize{static_cast<Float32>(wanted.width), static_cast<Float32>(wanted.height)};
        // Not adopted, unlike the factory: the method's result is not the caller's to release, so
        // the member takes a reference of its own before the pool in Open drains.
        m_cocoaView = Platform::CallForeign({Platform::GetMethodTable(factory.Get()), nullptr, "uiViewForAudioUnit"},
                                            static_cast<CView*>(nullptr),
                                            [&] { return kUIViewForAudioUnit.Send(factory.Get(), m_unit, viewSize); });
    }
    ReleaseCocoaViewInfo(buffer, size);
    return static_cast<bool>(m_cocoaView);
}

bool CAUEditorAdapter::OpenCarbonView() {
    UInt32 size = 0;
    std::vector<void*> buffer = ReadProperty(m_unit, kAudioUnitProperty_GetUIComponentList, size);
    if (buffer.empty() || size < sizeof(ComponentDescription))
        return false;
    const auto* description = reinterpret_cast<const ComponentDescription*>(buffer.data());
    m_viewComponent = OpenComponent(FindNextComponent(nullptr, description));
    if (!m_viewComponent)
        return false;

    // Creating the view needs a window and its root view, so the child window comes first. When no
    // view results, the window and the component stay until Close.
    m_carbonWindow = std::make_unique<PluginHost::CEditorChildWindow>(m_parent.Get(), GetSize());
    const WindowRef window = m_carbonWindow->GetWindow();
    AudioUnitCarbonViewCreate(m_viewComponent, m_unit, window, HIViewGetRoot(window), &kCarbonViewLocation,
                              &kCarbonViewSize, &m_carbonView);
    if (m_carbonView) {
        TakeCarbonViewSize();
        HIViewSetVisible(m_carbonView, true);
    }
    m_carbonWindow->FollowParentVisibility();
    return m_carbonView != nullptr;
}

void CAUEditorAdapter::TakeCarbonViewSize() {
    Platform::UIRect frame;
    // The window is fitted only when UpdateSize returns true, so repeated calls from Idle need not
    // touch it.
    if (HIViewGetFrame(m_carbonView, &frame) == noErr && UpdateSize(ToPixels(frame)))
        m_carbonWindow->Fit();
}

void CAUEditorAdapter::Close() {
    const GUI::OSXGUIUtils::CAutoreleasePool pool;
    m_parent = nullptr;
    // The member is emptied before the view is removed, and the local reference keeps the view
    // alive through the removal.
    if (const TRef<CView> view = std::exchange(m_cocoaView, nullptr))
        view->RemoveFromSuperview();
    // The component closes before the window goes, as its view sits in that window. m_carbonView
    // is a borrowed pointer and is merely cleared.
    if (m_viewComponent)
        CloseComponent(std::exchange(m_viewComponent, nullptr));
    m_carbonView = nullptr;
    m_carbonWindow.reset();
    UpdateSize({0, 0});
}

void CAUEditorAdapter::Idle() {
    if (m_cocoaView)
        UpdateSize(GUI::OSXGUIUtils::GetViewSize(m_cocoaView.Get()));
    else if (m_carbonView)
        TakeCarbonViewSize();
}

} // namespace Quarx::Audio::AUHost
