#pragma once

#include <cstdint>
#include <random>

namespace Quarx::CoreUtilities {

/// The 32-bit Mersenne Twister. Every new generator gives the same sequence, that of the seed 0.
class CRandomGenerator {
public:
    void Seed(uint32_t seed = 0) { m_engine.seed(seed); }
    uint32_t Next() { return static_cast<uint32_t>(m_engine()); }

    /// Both ends can occur.
    float GetFloat(float from, float to);
    double GetDouble(double from, double to);

    /// `to` does not occur, unless it equals `from`.
    uint32_t GetInt(uint32_t from, uint32_t to);

private:
    std::mt19937 m_engine{0};
};

} // namespace Quarx::CoreUtilities
