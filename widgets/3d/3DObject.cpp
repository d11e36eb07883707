/*
 * Keeps a tree of drawable nodes and passes changes up it. A parent follows the event of each
 * child it is given, so a change below travels through Invalidate to the root, unless a hidden
 * node on the way stops it. Draw goes the other way, content first and then the visible children.
 */
#include "widgets/3d/3DObject.h"

#include "platform/opengl/OpenGLFunctions.h"

#include <algorithm>

namespace Quarx::GUI::OpenGL {

namespace GL = Platform::GL;

// Notifies directly, because Invalidate is silent once the object is hidden and hiding would go
// unreported.
void C3DObjectBase::SetVisible(bool visible) {
    if (std::exchange(m_visible, visible) != visible)
        m_changedEvent.Notify();
}

void C3DObjectBase::SetPosition(float x, float y, float z) {
    m_position = {x, y, z};
    Invalidate();
    m_changedEvent.Notify();
}

void C3DObjectBase::Draw() {
    // The translation adds to the parent's, so positions are relative; the pop restores the matrix
    // for the next sibling.
    GL::glPushMatrix();
    GL::glTranslatef(m_position[0], m_position[1], m_position[2]);
    DrawContent();
    for (const auto& child : m_children)
        if (child->IsVisible())
            child->Draw();
    GL::glPopMatrix();
}

void C3DObjectBase::AddChild(I3DObject* child) {
    if (!child)
        return;
    m_children.emplace_back(child);
    Follow(child->GetChangedEvent());
    m_changedEvent.Notify();
}

void C3DObjectBase::RemoveChild(I3DObject* child) {
    const auto found = std::ranges::find(m_children, child, &std::unique_ptr<I3DObject>::get);
    if (found == m_children.end())
        return;
    m_children.erase(found);
    Invalidate();
}

void C3DObjectBase::Invalidate() {
    if (m_visible)
        m_changedEvent.Notify();
}

void C3DObjectBase::Follow(Core::IEventProvider& event) {
    m_connections.emplace_back(event, [this] { Invalidate(); });
}

} // namespace Quarx::GUI::OpenGL
