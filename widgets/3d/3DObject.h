#pragma once

#include "foundation/core/Connection.h"
#include "foundation/core/Interfaces.h"

#include <array>
#include <memory>
#include <vector>

namespace Quarx::GUI::OpenGL {

/// [main] A node of a scene. Its coordinates are those of the viewer's model, whose unit cube holds the positions of
/// the axes.
class I3DObject {
public:
    virtual ~I3DObject() = default;

    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    /// From 0 to 1. It does not apply to the children.
    virtual void SetOpacity(float opacity) = 0;
    virtual float GetOpacity() const = 0;
    /// Moves the children too.
    virtual void SetPosition(float x, float y, float z) = 0;

    /// Draws the object, visible or not, and its visible children. Needs a current context.
    virtual void Draw() = 0;
    /// Takes over the child. Ignores null.
    virtual void AddChild(I3DObject* child) = 0;
    /// Destroys a child of this object; any other object is left alone.
    virtual void RemoveChild(I3DObject* child) = 0;
    /// Fired when the object or one below it needs to be drawn again.
    virtual Core::IEventProvider& GetChangedEvent() const = 0;
};

class C3DObjectBase : public virtual I3DObject {
public:
    C3DObjectBase(const C3DObjectBase&) = delete;
    C3DObjectBase& operator=(const C3DObjectBase&) = delete;

    void SetVisible(bool visible) override;
    bool IsVisible() const override { return m_visible; }
    void SetOpacity(float opacity) override { SetAndInvalidate(m_opacity, opacity); }
    float GetOpacity() const override { return m_opacity; }
    void SetPosition(float x, float y, float z) override;
    void Draw() override;
    void AddChild(I3DObject* child) override;
    void RemoveChild(I3DObject* child) override;
    Core::IEventProvider& GetChangedEvent() const override { return m_changedEvent; }

    /// Fires the changed event, unless the object is hidden.
    void Invalidate();

protected:
    C3DObjectBase() = default;

    virtual void DrawContent() = 0;

    /// Invalidates the object whenever the event fires.
    void Follow(Core::IEventProvider& event);

    template <class T>
    void SetAndInvalidate(T& field, const T& value) {
        if (std::exchange(field, value) != value)
            Invalidate();
    }

private:
    float m_opacity = 1;
    bool m_visible = true;
    std::array<float, 3> m_position{};
    mutable Core::CEventProvider m_changedEvent;
    std::vector<std::unique_ptr<I3DObject>> m_children;
    std::vector<Core::CConnection> m_connections;
};

/// Only groups its children.
class C3DCompositeObject : public C3DObjectBase {
protected:
    void DrawContent() override {}
};

} // namespace Quarx::GUI::OpenGL

/// An object that a script draws. Nothing follows the script's data: it is drawn again after `Invalidate`.
class C3DGLScriptObject : public Quarx::GUI::OpenGL::C3DObjectBase, public virtual Quarx::Core::IDisconnect {
public:
    /// The command is borrowed until `Disconnect`, and may be null.
    explicit C3DGLScriptObject(Quarx::Core::ICommand* renderCommand) : m_renderCommand(renderCommand) {}

    void Disconnect() override { m_renderCommand = nullptr; }

protected:
    void DrawContent() override {
        if (m_renderCommand)
            m_renderCommand->Execute();
    }

private:
    Quarx::Core::ICommand* m_renderCommand;
};
