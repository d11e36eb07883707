#pragma once

namespace Quarx::Core {
class IEventProvider;
}

namespace Quarx::Serialization {

/// [owner] The undo history of one object.
class IHistoryManager {
public:
    virtual ~IHistoryManager() = default;

    virtual bool CanRedo() const = 0;
    virtual bool CanUndo() const = 0;
    virtual void Redo() = 0;
    virtual void Undo() = 0;

    /// Adds the object's state as a new step and drops what could be redone. An unchanged state adds nothing.
    virtual void StoreState() = 0;
    /// Replaces the current step by the object's state, without an event. In an empty history it is `StoreState`.
    virtual void UpdateCurrentState() = 0;
    virtual void ClearHistory() = 0;

    /// True during `Undo` and `Redo`, their notifications included.
    virtual bool IsRestoring() const = 0;

    /// Notified when the answer of `CanRedo`, or of `CanUndo`, has changed.
    virtual Core::IEventProvider& GetRedoStateChangedEvent() const = 0;
    virtual Core::IEventProvider& GetUndoStateChangedEvent() const = 0;
    /// Notified when a step was added.
    virtual Core::IEventProvider& GetHistoryChangedEvent() const = 0;
};

} // namespace Quarx::Serialization
