#pragma once

#include "gui/opengl/OpenGLWidget.h"
#include "widgets/3d/3DObject.h"

namespace Quarx::GUI::OpenGL {

/// Shows a tree of 3D objects through the camera, and redraws when the tree asks for it.
class CGUI3DObjectViewer : public COpenGLWidget {
public:
    /// Takes over the object, which is not null.
    explicit CGUI3DObjectViewer(I3DObject* object) : m_object(object) {}

protected:
    void DrawScene() override {
        if (m_object->IsVisible())
            m_object->Draw();
    }

private:
    std::unique_ptr<I3DObject> m_object;
    Core::CConnection m_redrawConnection{m_object->GetChangedEvent(), [this] { Invalidate(); }};
};

} // namespace Quarx::GUI::OpenGL
