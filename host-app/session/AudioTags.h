#pragma once

#include <string>
#include <utility>
#include <vector>

struct sf_private_tag;

namespace Quarx::HostApp {

/// What an audio file says besides its samples, which a file written from it keeps wherever its container holds it:
/// where each channel belongs, and the texts (title, artist, ...).
struct SAudioTags {
    std::vector<int> channelMap = {}; ///< libsndfile's position for each channel; empty where the file gives none.
    std::vector<std::pair<int, std::string>> texts = {}; ///< libsndfile's kind of text, and the text.
};

/// [any] From a file open for reading with that many channels; `whole` holds texts read from the file itself, which
/// take the place of the library's of their kinds.
SAudioTags ReadAudioTags(sf_private_tag* file, int channelCount, const std::vector<std::pair<int, std::string>>& whole);

/// [any] Into a file open for writing, before its samples; what its container cannot hold is left out.
void WriteAudioTags(sf_private_tag* file, const SAudioTags& tags);

} // namespace Quarx::HostApp
