#pragma once

#include "host-app/Host.h"
#include "platform/host/Routines.h"
#include "platform/system/Bundle.h"

namespace Quarx::HostApp {

/// The three exports through which the host enters a plug-in.
struct SEntryPoints {
    NewPlugInProc open = nullptr;
    ClosePlugInProc close = nullptr;
    const GetRoutineProc* routineDescriptor = nullptr;
};

/// A variant of a plug-in.
struct STypeInfo {
    TypeID id = 0;
    std::string name;
    int32_t kind = 0;
    int16_t inputs = 0;
    int16_t outputs = 0;
    int32_t sideChainInput = 0; ///< From 1; 0 for none.
    SFicPlugInSpec spec;
};

/// [main] An open plug-in; `CInstance` makes instances of it, which must not outlive it. `Call` is [any].
class CPlugIn {
public:
    /// Loads the bundle, and with `kUntilReleased` unloads it at the end. Throws `CHostError`, also when the bundle is
    /// open already.
    CPlugIn(CHost& host, const std::string& bundlePath,
            Platform::CBundle::EResidence residence = Platform::CBundle::EResidence::kUntilReleased);

    /// Opens a plug-in that is linked into the program, as a test does that looks inside it. The path, when given, is
    /// that of the folder which the plug-in takes for its bundle.
    CPlugIn(CHost& host, const SEntryPoints& entryPoints, const std::string& bundlePath = {});

    ~CPlugIn();
    CPlugIn(const CPlugIn&) = delete;
    CPlugIn& operator=(const CPlugIn&) = delete;

    CHost& GetHost() const { return m_host; }
    std::string GetManufacturerName() const;
    std::string GetProductName() const;
    const std::vector<STypeInfo>& GetTypes() const { return m_types; }

    /// Throws `CHostError` when there is no such type.
    const STypeInfo& GetType(TypeID id) const;

    /// In Hz, for the plug-in's instances and the host's session and transport.
    void SetSampleRate(int32_t rate);

    /// How many selectors have a routine.
    int GetRoutineCount() const;

    /// [any] Calls a routine of platform/host/Routines.h, on a thread that the routine allows, and answers its result.
    template <class Routine, class... Arguments>
    Result Call(Arguments... arguments) const {
        const auto function = reinterpret_cast<typename Routine::Function>(m_routines[Routine::kSelector]);
        return function ? function(arguments...) : kErrorNoSuchRoutine;
    }

private:
    void Open(const SEntryPoints& entryPoints);
    void Introduce();
    STypeInfo ReadType(TypeID id) const;
    void Close();

    CHost& m_host;
    std::unique_ptr<Platform::CBundle, Platform::SBundleReleaser> m_bundle;
    ClosePlugInProc m_close = nullptr;
    std::array<RoutineAddress, kSelectorCount> m_routines = {};
    std::vector<STypeInfo> m_types;
};

/// Lets a routine fill a length-prefixed string, and answers the text. Throws `CHostError` when the routine fails.
template <class Fill>
std::string ReadText(Fill fill) {
    Str255 text = {};
    ThrowOnFailure(fill(text.data()), "the plug-in did not hand out a text");
    return std::string(ViewLengthPrefixedString(text.data()));
}

} // namespace Quarx::HostApp
