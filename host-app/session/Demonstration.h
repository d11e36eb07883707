#pragma once

#include "host-app/session/AudioClip.h"

namespace Quarx::HostApp {

constexpr int32_t kDemonstrationSampleRate = 48000;

/// Four bars of music that loop without a seam, the same at every call: kick and bass in the centre, four instruments
/// that take turns around them, placed by a constant-power panner, and a faint, wide ambience. It peaks at -6 dB.
SAudioClip MakeDemonstration();

} // namespace Quarx::HostApp
