#pragma once

#include "platform/ui/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

struct __GLXcontextRec;
struct __GLXFBConfigRec;

namespace Quarx::Platform {

class CView;

/// [main] An OpenGL compatibility context with a depth buffer. It renders off the screen, and its picture is drawn into
/// the view, so that it is clipped, covered and blended like any other.
class COpenGLContext {
public:
    /// With at least that many samples for each pixel; 0 asks for no multisampling. Accelerated or not, as the display
    /// has it. Null when there is no such format, or no display.
    static std::unique_ptr<COpenGLContext> Create(int samples);

    ~COpenGLContext();
    COpenGLContext(const COpenGLContext&) = delete;
    COpenGLContext& operator=(const COpenGLContext&) = delete;

    CView* GetView() const { return m_view; }
    /// The view is not retained. Without one there is a single pixel to draw on.
    void SetView(CView* view);
    /// Follows the view's size, which may lose the picture. Call it while the context is not current.
    void Update();

    /// False when the display refuses.
    bool MakeCurrent();
    /// Leaves the thread without a current context.
    static void ClearCurrent();

    /// Shows what was rendered, opaque. Call it during the view's "drawRect:", with the context current.
    void FlushBuffer();

private:
    COpenGLContext() = default;

    void DestroyBuffer();

    __GLXFBConfigRec* m_format = nullptr;
    __GLXcontextRec* m_context = nullptr;
    unsigned long m_buffer = 0;
    int m_width = 0;
    int m_height = 0;
    CView* m_view = nullptr;
    std::vector<uint32_t> m_pixels;
};

} // namespace Quarx::Platform
