#include "gui/WidgetBase.h"

#include "gui/ObjectRegistry.h"
#include "gui/WidgetViewMethods.h"
#include "gui/macos/EventRecords.h"
#include "gui/macos/ObjCRuntime.h"
#include "gui/macos/UIThreadBinding.h"
#include "gui/macos/ViewFunctions.h"
#include "platform/ui/runtime/NotificationCenter.h"

namespace Quarx::GUI {
namespace {

using namespace Private;
using Platform::CNotificationCenter;
using Platform::CTrackingArea;

constexpr uint32_t kTrackingOptions = CTrackingArea::kMouseEnteredAndExited | CTrackingArea::kMouseMoved |
                                      CTrackingArea::kActiveInActiveApplication | CTrackingArea::kInVisibleRect |
                                      CTrackingArea::kEnabledDuringMouseDrag;

} // namespace

CWidgetBase::CWidgetBase()
    : m_trackingOwner(WidgetViewMethods::CreateTracker(*this)), m_thread(std::make_unique<UIThreadBinding>()) {
    // Unlike a window, a widget needs no display until its view goes into a window, which connects to it; so a plug-in
    // whose editor is never opened never starts the toolkit.
}

CWidgetBase::~CWidgetBase() {
    m_thread->Unbind();
    if (m_trackingOwner)
        m_trackingOwner->SetVariable(WidgetViewMethods::kTrackerVariable, nullptr);
    AttachWidgetToView(m_view, nullptr);
    CWidgetBase::DetachNativeObservers();
    OSXGUIUtils::RemoveViewFromSuperview(std::exchange(m_view, nullptr));
}

void CWidgetBase::Destroy() {
    if (!m_view || m_viewIsEnding)
        return;
    const auto lifetime = WatchLifetime();
    OSXGUIUtils::RemoveViewFromSuperview(m_view);
    if (lifetime.expired() || !m_view)
        return;

    // Somebody else holds the view, so its deallocation will come too late to be of use.
    const Platform::TRef<Platform::CView> survivor(m_view);
    if (!AnnounceEndOfView(COSXNativeEvent()))
        return;
    DetachNativeObservers();
    UnlinkFromView();
    ForgetView();
}

void CWidgetBase::OnNativeViewDealloc(const INativeEvent& event) {
    const auto lifetime = WatchLifetime();
    const NativeClassHandle baseClass = m_baseClass;
    if (AnnounceEndOfView(event)) {
        DetachNativeObservers();
        m_inputEvent.Notify(CEvent(event));
    }
    if (!lifetime.expired()) {
        UnlinkFromView();
        ForgetView();
    }
    event.CallDefault(baseClass);
}

bool CWidgetBase::AnnounceEndOfView(const INativeEvent& event) {
    const auto lifetime = WatchLifetime();
    m_viewIsEnding = true;
    m_nativeDestroyedEvent.Notify();
    if (!lifetime.expired())
        OnNativeDestroy(event);
    return !lifetime.expired();
}

void CWidgetBase::OnNativeDestroy(const INativeEvent&) {
    m_thread->Unbind();
    m_redrawPending = false;
}

void CWidgetBase::UnlinkFromView() {
    AttachWidgetToView(m_view, nullptr);
}

void CWidgetBase::ForgetView() {
    m_view = nullptr;
    m_baseClass = nullptr;
    m_shouldNotMoveWhileResize = false;
    m_viewIsEnding = false;
    m_hasFocus = false;
    m_mouseOver = false;
}

System::ITimerProvider& CWidgetBase::GetTimerProvider() {
    return m_thread->timers;
}

System::IThreadInvoker& CWidgetBase::GetThreadInvoker() {
    return m_thread->invoker;
}

bool CWidgetBase::IsUIThread() const {
    return m_thread->invoker.IsInvokerThread();
}

void CWidgetBase::BindToCurrentThread() {
    m_thread->BindToCurrentThread();
}

void CWidgetBase::InvalidateRect(const Core::C2DRectangle& area) {
    CWidgetRoot::InvalidateRect(area);
    PostRedraw();
}

void CWidgetBase::Invalidate() {
    CWidgetRoot::Invalidate();
    PostRedraw();
}

void CWidgetBase::PostRedraw() {
    if (m_deferredRedraw && !m_redrawPending)
        m_redrawPending = GetThreadInvoker().Invoke(&m_redrawCommand, false);
}

void CWidgetBase::RedrawNow() {
    m_redrawPending = false;
    if (m_view)
        m_view->DisplayIfNeeded();
}

void CWidgetBase::CallDefaultProc(const INativeEvent& event) {
    event.CallDefault(m_baseClass);
}

NativeClassHandle CWidgetBase::GetOrCreateViewClass(NativeClassHandle baseClass, const char* name) {
    m_baseClass = baseClass;
    return ObjCRuntime::GetOrCreateSubclass(
        name, baseClass, [&](const char* uniqueName) { return SetUpNativeViewClass(baseClass, uniqueName); });
}

NativeClassHandle CWidgetBase::SetUpNativeViewClass(NativeClassHandle baseClass, const char* uniqueName) {
    const NativeClassHandle viewClass = Platform::CClass::Allocate(uniqueName, baseClass);
    WidgetViewMethods::AddTo(viewClass);
    return viewClass;
}

void CWidgetBase::AttachNativeObservers() {
    if (!m_view || !m_trackingOwner)
        return;
    CWidgetBase::DetachNativeObservers();
    CNotificationCenter::GetDefault().AddObserver(*m_view, WidgetViewMethods::kOnFrameChanged,
                                                  Platform::kViewFrameDidChangeNotification, *m_view);
    m_trackingArea = CTrackingArea::Create(m_view->GetBounds(), kTrackingOptions, *m_trackingOwner);
    m_view->AddTrackingArea(*m_trackingArea);
}

void CWidgetBase::DetachNativeObservers() {
    if (m_view && m_trackingArea) {
        CNotificationCenter::GetDefault().RemoveObserver(*m_view, Platform::kViewFrameDidChangeNotification, *m_view);
        m_view->RemoveTrackingArea(*m_trackingArea);
    }
    m_trackingArea = nullptr;
}

void CWidgetBase::RememberFrame() {
    m_lastSize = GetSize();
    m_lastPosition = GetPosition();
}

void CWidgetBase::HandleFrameChange() {
    const auto lifetime = WatchLifetime();
    const Core::C2DSize previousSize = m_lastSize;
    const Core::C2DPoint previousPosition = m_lastPosition;
    RememberFrame();
    const bool resized = m_lastSize != previousSize;
    const bool moved = m_lastPosition != previousPosition;

    OSXGUIUtils::KeepSubviewsAtTop(m_view, previousSize.height);
    if (!lifetime.expired())
        OnNativeFrameChanged();
    if (resized && !lifetime.expired())
        m_sizeChangedEvent.Notify();
    if (moved && !lifetime.expired())
        m_positionChangedEvent.Notify();
    if (!lifetime.expired())
        m_inputEvent.Notify(CDummyEvent());
}

void CWidgetBase::EndMouseOver(const COSXNativeNSEvent& event) {
    if (!std::exchange(m_mouseOver, false))
        return;
    const auto lifetime = WatchLifetime();
    OnMouseOverEnded(event);
    if (!lifetime.expired())
        m_mouseOverChangedEvent.Notify();
}

void CWidgetBase::HandleNativeEvent(const COSXNativeNSEvent& event) {
    CallDefaultProc(event);
}

void CWidgetBase::OnHitTest(const COSXNativeHitTestEvent& event) {
    CallDefaultProc(event);
}

void CWidgetBase::OnAcceptsFirstResponder(const COSXNativeBoolReturnEvent& event) {
    CallDefaultProc(event);
}

void CWidgetBase::OnBecomeFirstResponder(const COSXNativeBoolReturnEvent& event) {
    CallDefaultProc(event);
}

void CWidgetBase::OnResignFirstResponder(const COSXNativeBoolReturnEvent& event) {
    CallDefaultProc(event);
}

} // namespace Quarx::GUI
