#include "host-app/session/SoundFileFailure.h"

#include <sndfile.h>

#include <string_view>

namespace Quarx::HostApp {
namespace {

/// How the library introduces the system's own reason.
constexpr std::string_view kSystemPrefix = "System error : ";

} // namespace

std::string DescribeSoundFileFailure(sf_private_tag* file) {
    std::string text = sf_strerror(file);
    if (text.starts_with(kSystemPrefix))
        text.erase(0, kSystemPrefix.size());
    if (text.ends_with('.'))
        text.pop_back();
    return text;
}

} // namespace Quarx::HostApp
