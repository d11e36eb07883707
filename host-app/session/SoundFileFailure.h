#pragma once

#include <string>

struct sf_private_tag;

namespace Quarx::HostApp {

/// Why libsndfile failed on the file, or on the opening of one for null, in words for the user: the reason that the
/// system gave, where it gave one, without the library's framing.
std::string DescribeSoundFileFailure(sf_private_tag* file);

/// The same for an error number of the library.
std::string DescribeSoundFileFailure(sf_private_tag* file, int error);

} // namespace Quarx::HostApp
