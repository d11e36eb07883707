/*
 * Renders OpenGL off screen and copies the finished frame into a view. `Create` picks a format,
 * makes the context and gives it a pixel buffer; `SetView` and `Update` fit that buffer to the
 * view's frame. A caller then uses `MakeCurrent`, draws, and calls `FlushBuffer`, which reads the
 * pixels back and draws them as an image. `Update` may replace the buffer without binding the new
 * one, so `MakeCurrent` has to follow it before more drawing.
 */
#include "platform/opengl/OpenGLContext.h"

#include "platform/graphics/DrawContext.h"
#include "platform/graphics/NativeImage.h"
#include "platform/opengl/OpenGLFunctions.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"

#include <GL/glx.h>
#include <cmath>
#include <gdk/gdkx.h>

namespace Quarx::Platform {
namespace {

/// The calls of GLX that the context makes, each looked up the first time that it is made (OpenGLCall.h).
namespace GLX {
inline constexpr auto glXChooseFBConfig = QUARX_OPENGL_CALL(glXChooseFBConfig);
inline constexpr auto glXCreateNewContext = QUARX_OPENGL_CALL(glXCreateNewContext);
inline constexpr auto glXCreatePbuffer = QUARX_OPENGL_CALL(glXCreatePbuffer);
inline constexpr auto glXDestroyContext = QUARX_OPENGL_CALL(glXDestroyContext);
inline constexpr auto glXDestroyPbuffer = QUARX_OPENGL_CALL(glXDestroyPbuffer);
inline constexpr auto glXGetCurrentContext = QUARX_OPENGL_CALL(glXGetCurrentContext);
inline constexpr auto glXGetCurrentDisplay = QUARX_OPENGL_CALL(glXGetCurrentDisplay);
inline constexpr auto glXMakeContextCurrent = QUARX_OPENGL_CALL(glXMakeContextCurrent);
} // namespace GLX

constexpr int kBitsPerChannel = 8;
/// The deepest buffer that has at least this is chosen.
constexpr int kLeastDepthBits = 16;
constexpr double kMaxExtent = 8192;
constexpr uint32_t kOpaque = 0xFF000000;

Display* GetDisplay() {
    return gdk_x11_get_default_xdisplay();
}

/// The zero value when the display reports an error, which would otherwise end the process.
auto Guarded(const auto& request) {
    // X errors arrive late; popping the trap waits for the server, so an error raised by this
    // request is caught here.
    gdk_x11_display_error_trap_push(gdk_display_get_default());
    const auto result = request();
    return gdk_x11_display_error_trap_pop(gdk_display_get_default()) == 0 ? result : decltype(result){};
}

GLXFBConfig ChooseFormat(int samples) {
    // With `samples` 4 the last two pairs ask for 1 sample buffer and 4 samples; with 0, for none.
    // A single buffer suffices, since frames are read back and not swapped.
    const std::pair<int, int> wishes[] = {{GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT}, {GLX_DOUBLEBUFFER, False},
                                          {GLX_RED_SIZE, kBitsPerChannel},      {GLX_DEPTH_SIZE, kLeastDepthBits},
                                          {GLX_SAMPLE_BUFFERS, samples > 0},    {GLX_SAMPLES, samples}};
    std::vector<int> attributes;
    for (const auto& [name, value] : wishes)
        attributes.insert(attributes.end(), {name, value});
    attributes.push_back(None);

    int count = 0;
    // Xlib allocates the array, so `XFree` must release it; the chosen handle stays valid
    // afterwards.
    const std::unique_ptr<GLXFBConfig[], decltype(&XFree)> formats(
        GLX::glXChooseFBConfig(GetDisplay(), DefaultScreen(GetDisplay()), attributes.data(), &count), XFree);
    return formats && count > 0 ? formats[0] : nullptr;
}

// Rounds up so that a fractional edge is covered: 100.2 gives 101, 0 gives 1 and 9000 gives 8192.
int ToExtent(double length) {
    return static_cast<int>(std::clamp(std::ceil(length), 1.0, kMaxExtent));
}

} // namespace

std::unique_ptr<COpenGLContext> COpenGLContext::Create(int samples) {
    std::unique_ptr<COpenGLContext> context(new COpenGLContext);
    context->m_format = CApplication::Load() ? ChooseFormat(samples) : nullptr;
    if (!context->m_format)
        return nullptr;
    context->m_context = Guarded(
        [&] { return GLX::glXCreateNewContext(GetDisplay(), context->m_format, GLX_RGBA_TYPE, nullptr, True); });
    if (context->m_context)
        context->Update();
    // The move is explicit because a name inside a conditional expression is not moved implicitly.
    return context->m_buffer ? std::move(context) : nullptr;
}

COpenGLContext::~COpenGLContext() {
    if (!m_context)
        return;
    // A context that is still current would outlive its destruction until it is released.
    if (GLX::glXGetCurrentContext() == m_context)
        ClearCurrent();
    DestroyBuffer();
    GLX::glXDestroyContext(GetDisplay(), m_context);
}

void COpenGLContext::DestroyBuffer() {
    if (m_buffer)
        GLX::glXDestroyPbuffer(GetDisplay(), std::exchange(m_buffer, 0));
}

void COpenGLContext::SetView(CView* view) {
    m_view = view;
    Update();
}

void COpenGLContext::Update() {
    const UISize size = m_view ? m_view->GetFrame().size : UISize{};
    // A failed creation leaves `m_buffer` at 0, so the next call tries again even at the same
    // size.
    if (m_buffer && m_width == ToExtent(size.width) && m_height == ToExtent(size.height))
        return;
    DestroyBuffer();
    m_width = ToExtent(size.width);
    m_height = ToExtent(size.height);
    const int attributes[] = {GLX_PBUFFER_WIDTH, m_width, GLX_PBUFFER_HEIGHT, m_height, None};
    m_buffer = Guarded([&] { return GLX::glXCreatePbuffer(GetDisplay(), m_format, attributes); });
}

bool COpenGLContext::MakeCurrent() {
    return m_buffer &&
           Guarded([this] { return GLX::glXMakeContextCurrent(GetDisplay(), m_buffer, m_buffer, m_context); });
}

void COpenGLContext::ClearCurrent() {
    // Releases whichever context is current on this thread, even another object's.
    if (Display* display = GLX::glXGetCurrentDisplay())
        GLX::glXMakeContextCurrent(display, None, None, nullptr);
}

void COpenGLContext::FlushBuffer() {
    CDrawContext* target = m_view ? m_view->GetDrawContext() : nullptr;
    // Reading takes pixels from the current context, so another one would supply the wrong frame.
    if (!target || GLX::glXGetCurrentContext() != m_context)
        return;

    const SPixelBuffer pixels = ViewWords(m_pixels, m_width, m_height);
    // A scene's own packing would make the rows overrun the memory.
    GL::glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    for (const GLenum setting : {GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS, GL_PACK_SWAP_BYTES})
        GL::glPixelStorei(setting, 0);
    GL::glPixelStorei(GL_PACK_ALIGNMENT, sizeof(uint32_t));
    // Yields words of the form 0xAARRGGBB, so opaque red reads as 0xFFFF0000.
    GL::glReadPixels(0, 0, m_width, m_height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, m_pixels.data());
    GL::glPopClientAttrib();
    // Alpha left by the scene would let the view show through: 0x00FF0000 becomes 0xFFFF0000.
    for (uint32_t& pixel : m_pixels)
        pixel |= kOpaque;

    const TCountedPtr<CNativeImage> image(CNativeImage::Create(pixels, nullptr, nullptr));
    if (!image)
        return;
    // OpenGL's rows come bottom first.
    const SDrawRect whole{0, 0, double(m_width), double(m_height)};
    // Confines the flip to this image; the early returns come before it, so saves and restores
    // stay paired.
    target->SaveState();
    if (!m_view->IsFlipped())
        target->FlipVertically(m_height);
    target->DrawImage(*image, whole, whole);
    target->RestoreState();
}

} // namespace Quarx::Platform
