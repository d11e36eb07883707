#pragma once

#include "foundation/core/CharString.h"
#include "platform/vst3/Factory.h"
#include "platform/vst3/RefCounted.h"

#include <memory>
#include <vector>

namespace Quarx::Platform {
class CBundle;
}

namespace Quarx::Audio::VST3Host {

class CVST3PluginAdapter;

/// One audio class that a module offers.
struct CVST3ClassEntry {
    Steinberg::FUID classId;
    Core::CCharString name;
};

/// An open ".vst3" bundle: its code is entered, and its factory is at hand. Closing leaves the module as balanced as
/// it found it.
class CVST3Module {
public:
    /// Null when the bundle cannot be loaded, refuses to be entered or offers no factory.
    static std::unique_ptr<CVST3Module> Open(const char* path);
    ~CVST3Module();
    CVST3Module(const CVST3Module&) = delete;
    CVST3Module& operator=(const CVST3Module&) = delete;

    /// Null after `ReleaseFactory`.
    Steinberg::IPluginFactory* GetFactory() const { return m_factory.Get(); }
    void ReleaseFactory() { m_factory.Reset(); }

private:
    CVST3Module() = default;

    Platform::CBundle* m_bundle = nullptr;
    Steinberg::Module::ExitFunction m_exit = nullptr;
    Steinberg::TPtr<Steinberg::IPluginFactory> m_factory;
};

/// The audio classes of the bundle at the UTF-8 path, in the factory's order; empty when it cannot be loaded. The
/// bundle is not kept loaded.
std::vector<CVST3ClassEntry> EnumerateVST3Bundle(const char* path);

/// A new plug-in of that class, owned by the caller, or null.
std::unique_ptr<CVST3PluginAdapter> InstantiateVST3Plugin(const char* path, const Steinberg::FUID& classId);

} // namespace Quarx::Audio::VST3Host
