#pragma once

#include "foundation/core/CharString.h"

namespace Quarx::Audio::Plugin {

class IAudioPluginDataPath;

/// Which skin the current preset shows.
struct SSkinChoice {
    bool operator==(const SSkinChoice&) const = default;

    /// The file that was loaded last or is loaded next.
    Core::CCharString path;
    /// Whether the preset follows the global skin rather than having one of its own.
    bool useGlobal = true;
};

/// Turns the path of a skin into the text that is stored in a state, and back. The text names the two skins folders by
/// placeholders, so that it holds wherever the plug-in is installed. Without `folders` it is relative to the plug-in's
/// data folder.
Core::CCharString EncodeSkinPath(const char* path, const IAudioPluginDataPath* folders);
Core::CCharString DecodeSkinPath(const char* text, const IAudioPluginDataPath* folders);

} // namespace Quarx::Audio::Plugin
