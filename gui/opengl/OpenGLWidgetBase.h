#pragma once

#include "foundation/core/CharString.h"
#include "gui/Widget.h"

namespace Quarx::Platform {
class COpenGLContext;
}

namespace Quarx::GUI::OpenGL {

/// [main] A widget whose view is drawn with OpenGL 1.1. It has a context for as long as it has its view, if the display
/// offers one; without a context it draws nothing.
class COpenGLWidgetBase : public CWidget {
public:
    ~COpenGLWidgetBase() override;

    /// What the context said of itself; empty before there was one.
    const char* GetVendor() const { return m_vendor; }
    const char* GetVersion() const { return m_version; }
    const char* GetRenderer() const { return m_renderer; }

    /// No OpenGL call may follow when this answers false. Keep the context current for one operation only.
    [[nodiscard]] bool MakeCurrent();
    void ClearCurrent();

protected:
    COpenGLWidgetBase();

    /// Both run with the context current: the first before the first drawing and after every change of the frame.
    virtual void InitGL() = 0;
    virtual void Render() = 0;

    /// Binds the context to the view, if it is not yet. The event is that of "lockFocus".
    void AttachContext(const INativeEvent& event);

    bool DoCreateForWidget(IWidget& parent) override;
    NativeClassHandle SetUpNativeViewClass(NativeClassHandle baseClass, const char* uniqueName) override;
    void UnlinkFromView() override;
    bool NotifyCreate(const IWindowCreateEvent& event) override;
    void OnDraw(const INativeEvent& event) override;
    void OnNativeFrameChanged() override;
    void ForwardNativeEvent(const IEvent& event) override;

private:
    static void LockFocus(NativeObjectHandle view, NativeSelector selector);

    void UpdateContext();
    void RunInitGL();

    std::unique_ptr<Platform::COpenGLContext> m_context;
    Core::CCharString m_vendor;
    Core::CCharString m_version;
    Core::CCharString m_renderer;
};

} // namespace Quarx::GUI::OpenGL
