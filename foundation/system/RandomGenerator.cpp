/*
 * Scales 32-bit draws to a range, one draw per call.
 */
#include "foundation/system/RandomGenerator.h"

namespace Quarx::CoreUtilities {

float CRandomGenerator::GetFloat(float from, float to) {
    // The largest draws round up to 2^32 as a float, so the factor can reach 1.
    return from + (to - from) * (static_cast<float>(Next()) * 0x1p-32f);
}

double CRandomGenerator::GetDouble(double from, double to) {
    return from + (to - from) * (Next() * (1.0 / std::mt19937::max()));
}

uint32_t CRandomGenerator::GetInt(uint32_t from, uint32_t to) {
    // Drawn even when the ends are equal, so the sequence still advances.
    const uint32_t draw = Next();
    return from == to ? from : from + draw % (to - from);
}

} // namespace Quarx::CoreUtilities
