#pragma once

#include "platform/host/HostRecords.h"

namespace Quarx::Platform::Host {

/// The length of every block of an engine that cannot tell its buffer size.
constexpr int32_t kFixedBlockFrames = 32;

/// One channel between the host and a process. The host owns it.
struct SAudioConnection {
    float* buffer = nullptr; ///< The samples of the block being rendered.
    std::array<uint32_t, 4> hostWords = {};
    std::array<uint32_t, 2> timing = {};
};

/// What the engine says about the block being rendered.
struct SRenderInfo {
    std::array<uint32_t, 3> engineWords = {};
    uint32_t failedOutput = 0; ///< Stands in for the output addresses after a render that failed.
    std::array<uint32_t, 15> timingWords = {};
    int32_t midiBufferSize = 0; ///< The most packets that a node may get in one block.
    uint32_t flags = 0;
    int32_t blockStart = 0; ///< The engine's sample clock; it wraps.
    int32_t frames = 0;
};

static_assert(offsetof(SAudioConnection, timing) == 24);
static_assert(offsetof(SRenderInfo, failedOutput) == 12 && offsetof(SRenderInfo, midiBufferSize) == 76);
static_assert(offsetof(SRenderInfo, blockStart) == 84 && offsetof(SRenderInfo, frames) == 88);

/// Tells the engine which instance a host-side plug-in object stands for.
struct SHostPlugInDescription {
    std::array<uint32_t, 3> typeWords = {};
    void* hostContext = nullptr;
    ProcessID process = 0;
};

/// `words[kConnectionRecordWord]` points to the plug-in's own record of the instance. The words from
/// `kFirstSlotWord` on, inputs before outputs, each point to the address of a buffer, or are null.
using RenderProc = void (*)(void* const* words, const SRenderInfo* info);

constexpr int kConnectionRecordWord = 2;
constexpr int kFirstSlotWord = 3;

/// An instance as the engine sees it.
class IEnginePlugIn {
public:
    virtual ~IEnginePlugIn() = default;

    /// [main] The words of every call of the render callback, which the plug-in owns. They stay where they are while
    /// the plug-in is active, and it points their slots at its connections whenever those change, so that an engine
    /// asks for them once, when the plug-in activates.
    virtual void* const* GetWords() = 0;
};

} // namespace Quarx::Platform::Host
