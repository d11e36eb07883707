#include "foundation/core/TextHash.h"

#include <atomic>
#include <random>

namespace Quarx::CoreUtilities {

// Statics of the function, so that tables filled by static initialisers find them made.
std::uint32_t CSeededCharHash::DrawSeed() {
    static const std::uint32_t base = std::random_device()();
    static std::atomic<std::uint32_t> drawn = 0;
    constexpr std::uint32_t kGoldenStep = 0x9E3779B9U;
    return Fold(base + drawn.fetch_add(kGoldenStep, std::memory_order_relaxed));
}

} // namespace Quarx::CoreUtilities
