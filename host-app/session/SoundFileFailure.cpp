/*
 * Turns libsndfile's error text into a bare reason, with one overload fetching the error number
 * for the other.
 */
#include "host-app/session/SoundFileFailure.h"

#include <sndfile.h>

#include <string_view>

namespace Quarx::HostApp {
namespace {

/// How the library introduces the system's own reason, and its own.
constexpr std::string_view kPrefixes[] = {"System error : ", "Error : "};

} // namespace

std::string DescribeSoundFileFailure(sf_private_tag* file) {
    return DescribeSoundFileFailure(file, sf_error(file));
}

std::string DescribeSoundFileFailure(sf_private_tag* file, int error) {
    // The number matters only for null; otherwise the text comes from the file's own state.
    std::string text = file ? sf_strerror(file) : sf_error_number(error);
    // "System error : No such file." becomes "No such file".
    for (const std::string_view prefix : kPrefixes) {
        if (text.starts_with(prefix))
            text.erase(0, prefix.size());
    }
    if (text.ends_with('.'))
        text.pop_back();
    return text;
}

} // namespace Quarx::HostApp
