#pragma once

namespace Quarx::Runtime {
class IDynamicObject;
}

namespace Quarx::System {
class IThreadInvoker;
class ITimerProvider;
} // namespace Quarx::System

namespace Quarx::AppEngine {

/// A skin's model as a custom action or a custom widget sees it. It lives for one call, and all that it hands out is
/// borrowed.
class IAppModelConnect {
public:
    virtual ~IAppModelConnect() = default;

    /// Null for an unknown identifier. In the pre-parse pass always null: the call only notes that the object is
    /// needed.
    virtual Runtime::IDynamicObject* FindObject(const char* id) = 0;

    virtual System::IThreadInvoker* GetThreadInvoker() = 0;
    virtual System::ITimerProvider* GetTimerProvider() = 0;
};

} // namespace Quarx::AppEngine
