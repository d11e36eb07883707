#pragma once

#include "rtas-library/LibraryTypes.h"

#include <mutex>
#include <optional>

namespace Quarx::Audio::Plugin {
class CAudioPluginInternals;
}

namespace QuarxExt::RTASPlugin {

/// [not audio] The core's state as a chunk, whose data is the XML text of a preset and a NUL.
class CRTASStateChunk {
public:
    static constexpr const char* kName = "Drovik Plugin State";

    /// The core is borrowed.
    explicit CRTASStateChunk(Quarx::Audio::Plugin::CAudioPluginInternals& core) : m_core(core) {}

    /// Keeps the text for `Write`, so that it fits the host's buffer even if the state changes in between.
    /// Both answer `kErrorUnexpected`, and write nothing, when the core cannot save its state, or its state could not
    /// be read back; the standard error then says which bound it passed.
    Result Measure(int32_t* size);
    Result Write(SFicPlugInChunk* chunk);

    /// Ignores a chunk without text. One that the core cannot load gives `kErrorChunkNotHandled` and changes nothing.
    Result Load(const SFicPlugInChunk& chunk);

    bool Matches(const SFicPlugInChunk& chunk) const;

private:
    /// Nothing when the core cannot save its state; with `report`, also when it could not be read back, and says why.
    std::optional<std::string> ProduceText(bool report) const;

    Quarx::Audio::Plugin::CAudioPluginInternals& m_core;
    std::mutex m_mutex;
    std::optional<std::string> m_measuredText;
};

} // namespace QuarxExt::RTASPlugin
