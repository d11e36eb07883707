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
    /// Both write nothing, and answer `kErrorUnexpected` when the core cannot save its state, or
    /// `kErrorUserCancelled` when its state could not be read back, once the standard error has said which bound it
    /// passed: the user has heard why, and the host need not say it again.
    Result Measure(int32_t* size);
    Result Write(SFicPlugInChunk* chunk);

    /// Ignores a chunk without text. One that the core cannot load gives `kErrorChunkNotHandled` and changes nothing.
    Result Load(const SFicPlugInChunk& chunk);

    bool Matches(const SFicPlugInChunk& chunk) const;

private:
    /// Nothing when the core cannot save its state, or its state could not be read back; with `report`, says which
    /// bound it passed. `failure` is what `Measure` and `Write` then answer.
    std::optional<std::string> ProduceText(bool report, Result* failure = nullptr) const;

    Quarx::Audio::Plugin::CAudioPluginInternals& m_core;
    std::mutex m_mutex;
    std::optional<std::string> m_measuredText;
};

} // namespace QuarxExt::RTASPlugin
