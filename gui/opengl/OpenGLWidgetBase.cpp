/*
 * Ties an OpenGL context to a widget's native view. The context is created with the widget,
 * attached when the view first locks focus, and updated as the frame changes. The native view
 * carries a pointer back to the widget, through which the replaced lock-focus method finds it.
 * Drawing and set-up each run between MakeCurrent and ClearCurrent, and are skipped when there is
 * no usable context.
 */
#include "gui/opengl/OpenGLWidgetBase.h"

#include "graphics/GraphicsBounds.h"
#include "gui/macos/NativeEvents.h"
#include "gui/macos/ObjCRuntime.h"
#include "platform/opengl/OpenGLContext.h"
#include "platform/opengl/OpenGLFunctions.h"
#include "platform/ui/View.h"

namespace Quarx::GUI::OpenGL {

namespace GL = Platform::GL;

namespace {

using Platform::COpenGLContext;

constexpr char kWidgetVariable[] = "m_COpenGLWidgetBaseMember";
constexpr int kSampleCountsByPreference[] = {4, 2, 0};

// Takes the first sample count for which a context can be created, and answers null when none can.
std::unique_ptr<COpenGLContext> CreateBestContext() {
    for (const int samples : kSampleCountsByPreference)
        if (auto context = COpenGLContext::Create(samples))
            return context;
    return nullptr;
}

/// The system's drawing keeps buffers of a view's size; a larger view is left without drawing.
bool FitsInBuffer(const Core::C2DSize& size) {
    // Widened before multiplying: 50000 by 50000 is 2,500,000,000, more than a 32-bit int holds.
    return std::int64_t{size.width} * size.height <= Graphics::kMaxBufferedPixels;
}

const char* ReadText(GLenum name) {
    return reinterpret_cast<const char*>(GL::glGetString(name));
}

} // namespace

COpenGLWidgetBase::COpenGLWidgetBase() = default;

COpenGLWidgetBase::~COpenGLWidgetBase() {
    // Named explicitly because a destructor does not reach the overrides of derived classes.
    COpenGLWidgetBase::UnlinkFromView();
}

bool COpenGLWidgetBase::MakeCurrent() {
    return m_context && FitsInBuffer(GetSize()) && m_context->MakeCurrent();
}

void COpenGLWidgetBase::ClearCurrent() {
    if (m_context)
        COpenGLContext::ClearCurrent();
}

bool COpenGLWidgetBase::DoCreateForWidget(IWidget& parent) {
    return CreateNativeView(parent.GetNativeView(), Platform::CView::StaticClass(), "COpenGLWidgetBase") &&
           GetNativeView()->SetVariable(kWidgetVariable, this);
}

NativeClassHandle COpenGLWidgetBase::SetUpNativeViewClass(NativeClassHandle baseClass, const char* uniqueName) {
    const NativeClassHandle viewClass = CWidget::SetUpNativeViewClass(baseClass, uniqueName);
    // The variable is added only together with the method. DoCreateForWidget needs it in the class
    // to store the widget.
    if (ObjCRuntime::AddObjCMethodNoArgs(viewClass, Platform::Messages::kLockFocus, LockFocus))
        viewClass->AddVariable(kWidgetVariable);
    return viewClass;
}

// Clearing the variable makes a later lock-focus fall through to the superclass instead of
// reaching a dead widget. The base class comes last, since the view is still needed here.
void COpenGLWidgetBase::UnlinkFromView() {
    m_context.reset();
    if (GetNativeView())
        GetNativeView()->SetVariable(kWidgetVariable, nullptr);
    CWidget::UnlinkFromView();
}

bool COpenGLWidgetBase::NotifyCreate(const IWindowCreateEvent& event) {
    m_context = GetNativeView() ? CreateBestContext() : nullptr;
    // OpenGL answers these texts only while a context is current. If that fails, the members keep
    // their former values.
    if (MakeCurrent()) {
        m_vendor = ReadText(GL_VENDOR);
        m_renderer = ReadText(GL_RENDERER);
        m_version = ReadText(GL_VERSION);
        ClearCurrent();
    }
    return CWidget::NotifyCreate(event);
}

void COpenGLWidgetBase::LockFocus(NativeObjectHandle view, NativeSelector selector) {
    if (auto* widget = ObjCRuntime::GetVariable<COpenGLWidgetBase>(view, kWidgetVariable))
        widget->AttachContext(Private::COSXNativeEvent(view, selector));
    else
        Platform::Messages::kLockFocus.SendSuper(LockFocus, view);
}

void COpenGLWidgetBase::AttachContext(const INativeEvent& event) {
    CallDefaultProc(event);
    // True at the first lock and whenever the view has changed. Other locks skip the set-up and
    // only update the context.
    if (m_context && m_context->GetView() != GetNativeView()) {
        m_context->SetView(GetNativeView());
        RunInitGL();
    }
    UpdateContext();
}

void COpenGLWidgetBase::OnDraw(const INativeEvent&) {
    if (!MakeCurrent())
        return;
    const auto lifetime = WatchLifetime();
    Render();
    // Render may delete the widget or unlink it from its view, which drops the context.
    if (lifetime.expired() || !m_context)
        return;
    m_context->FlushBuffer();
    ClearCurrent();
}

void COpenGLWidgetBase::OnNativeFrameChanged() {
    const auto lifetime = WatchLifetime();
    CWidget::OnNativeFrameChanged();
    if (lifetime.expired())
        return;
    // The context learns the new size before InitGL sets a viewport for it.
    UpdateContext();
    RunInitGL();
}

void COpenGLWidgetBase::ForwardNativeEvent(const IEvent& event) {
    CWidget::ForwardNativeEvent(event);
    UpdateContext();
}

void COpenGLWidgetBase::UpdateContext() {
    if (m_context && FitsInBuffer(GetSize()))
        m_context->Update();
}

// Runs on attaching and after each frame change, so an InitGL override must bear being repeated.
void COpenGLWidgetBase::RunInitGL() {
    if (!MakeCurrent())
        return;
    InitGL();
    ClearCurrent();
}

} // namespace Quarx::GUI::OpenGL
