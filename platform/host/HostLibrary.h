#pragma once

#include "platform/host/Engine.h"
#include "platform/host/HostMIDI.h"

#include <memory>

namespace Quarx::Platform::Host {

/// A lock that its holder may enter again.
class ICriticalSection {
public:
    virtual ~ICriticalSection() = default;
    virtual void Enter() = 0;
    virtual void Leave() = 0;
};

/// [main] The host's end of one process. The process owns it.
class IProcessLink {
public:
    virtual ~IProcessLink() = default;

    /// The id that the process's requests carry; 0 when the host takes no requests.
    virtual int32_t GetConnectionID() const = 0;

    /// Bits that the host keeps for the process.
    virtual uint32_t GetFlags() const = 0;

    /// Hands out the oldest pending request; false when there is none.
    virtual bool TakeControlRequest(SControlRequest* request) = 0;

    /// From now until `Deactivate` the engine may call the callback, which is null for an offline process.
    virtual void Activate(const SHostPlugInDescription& description, IEnginePlugIn& plugIn, RenderProc callback) = 0;
    virtual void Deactivate() = 0;

    /// The interface lives until it is released. Direct deliveries pass `client` back.
    virtual int16_t RequestMIDIInterface(int32_t version, void* client, IHostMIDI** midi) = 0;
    virtual int16_t ReleaseMIDIInterface() = 0;
};

/// The query that tells whether the engine knows its buffer size, and renders blocks of any length up to it.
constexpr FourCharCode kQueryVariableBuffers = MakeCode("vqta");
/// The query that tells whether the host can show views.
constexpr FourCharCode kQueryGUI = MakeCode("gui ");

/// The functions that a host offers to plug-ins; one that it lacks is null.
struct SHostLibrary {
    /// Not 0 while a session is open.
    uint32_t (*getSession)() = nullptr;
    std::unique_ptr<ICriticalSection> (*newCriticalSection)() = nullptr;
    void (*processEvents)() = nullptr;
    int16_t (*query)(FourCharCode code, int32_t* answer) = nullptr;
    int16_t (*getBufferFrames)(int32_t* frames) = nullptr;
    void (*describeType)(int16_t type, uint32_t* first, uint32_t* second, uint32_t* third) = nullptr;

    /// The context is the one that the host gave the group. Null when the host does not know it.
    std::unique_ptr<IProcessLink> (*linkProcess)(void* hostContext, SProcessSpecifier process) = nullptr;

    /// [any] The host may call routines before it returns.
    int16_t (*sendRequest)(const SHostRequest* request) = nullptr;
};

/// [any] The running host's functions; null in a program that is no host.
const SHostLibrary* GetHostLibrary();

/// For the host, before it opens a plug-in; null withdraws the functions.
void SetHostLibrary(const SHostLibrary* library);

} // namespace Quarx::Platform::Host
