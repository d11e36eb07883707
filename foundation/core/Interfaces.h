#pragma once

// The one-idea interfaces that objects of every layer mix in. Inherit them virtually.

namespace Quarx::Core {

class IEventProvider;

/// Lets an owner destroy an object whose class it does not know.
class IDestroy {
public:
    virtual ~IDestroy() = default;
};

class IUpdate {
public:
    virtual ~IUpdate() = default;
    virtual void Update() = 0;
};

template <class T>
class TIConnect {
public:
    virtual ~TIConnect() = default;
    /// Points the object at a target that it does not own.
    virtual void Connect(T* target) = 0;
};

class IDisconnect {
public:
    virtual ~IDisconnect() = default;
    /// Cuts the object from everything that it listens to.
    virtual void Disconnect() = 0;
};

class IValueChangedEventProvider {
public:
    virtual ~IValueChangedEventProvider() = default;
    /// Notified after each change.
    virtual IEventProvider& GetValueChangedEvent() const = 0;
};

/// An object that runs on a timer.
class IRefreshTime {
public:
    virtual ~IRefreshTime() = default;
    virtual void SetRefreshTime(int milliseconds) = 0;
    virtual int GetRefreshTime() const = 0;
};

} // namespace Quarx::Core
