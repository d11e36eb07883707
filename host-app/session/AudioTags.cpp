/*
 * Carries channel positions and texts between libsndfile and `SAudioTags`: one function collects
 * them from an open file, the other sets them on a file about to receive samples.
 */
#include "host-app/session/AudioTags.h"

#include <algorithm>
#include <sndfile.h>

namespace Quarx::HostApp {
namespace {

/// Names the program that wrote the file, which a file written here no longer is, as other tools treat it.
constexpr int kWritingProgram = SF_STR_SOFTWARE;

} // namespace

SAudioTags ReadAudioTags(sf_private_tag* file, int channelCount,
                         const std::vector<std::pair<int, std::string>>& whole) {
    SAudioTags tags;
    std::vector<int> map(static_cast<size_t>(channelCount));
    if (sf_command(file, SFC_GET_CHANNEL_MAP_INFO, map.data(), static_cast<int>(map.size() * sizeof(int))) == SF_TRUE)
        tags.channelMap = std::move(map);
    for (int kind = SF_STR_FIRST; kind <= SF_STR_LAST; ++kind) {
        const auto found = std::ranges::find(whole, kind, &std::pair<int, std::string>::first);
        // An entry in `whole` wins even when its text is empty: that kind is then dropped, with no
        // fallback to the library's text.
        const char* const text = found != whole.end() ? found->second.c_str() : sf_get_string(file, kind);
        if (kind != kWritingProgram && text && *text)
            tags.texts.emplace_back(kind, text);
    }
    return tags;
}

void WriteAudioTags(sf_private_tag* file, const SAudioTags& tags) {
    if (!tags.channelMap.empty()) {
        // `sf_command` takes a pointer to mutable data, which the const tags cannot give, so it
        // gets a copy.
        std::vector<int> map = tags.channelMap;
        sf_command(file, SFC_SET_CHANNEL_MAP_INFO, map.data(), static_cast<int>(map.size() * sizeof(int)));
    }
    for (const auto& [kind, text] : tags.texts)
        sf_set_string(file, kind, text.c_str());
}

} // namespace Quarx::HostApp
