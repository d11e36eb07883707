#pragma once

#include <cstdint>
#include <variant>

namespace Quarx::AngelScriptEngine::Jit {

static_assert(sizeof(void*) == 4, "The JIT compiler writes 32-bit code and embeds addresses in it.");

inline constexpr int kWordBytes = 4;

struct JitRegister {
    uint8_t code;
    uint8_t bits = 32;

    constexpr JitRegister Sized(uint8_t newBits) const { return {code, newBits}; }
    constexpr bool operator==(const JitRegister&) const = default;
};

inline constexpr JitRegister EAX{0}, ECX{1}, EDX{2}, EBX{3}, ESP{4}, EBP{5}, ESI{6}, EDI{7};
inline constexpr JitRegister AL{0, 8}, CL{1, 8}, BL{3, 8};

/// A number or an address as an operand.
struct JitImmediate {
    constexpr JitImmediate(int32_t number) : value(static_cast<uint32_t>(number)) {}
    constexpr JitImmediate(uint32_t number) : value(number) {}
    template <class T>
    JitImmediate(T* address) : value(reinterpret_cast<uintptr_t>(address)) {}

    uint32_t value;
};

/// [base + index * scale + displacement]. In an absolute operand the displacement is the address.
struct JitMemory {
    static constexpr JitMemory At(JitRegister base, int32_t displacement = 0) { return {displacement, base.code}; }

    static JitMemory Absolute(JitImmediate address) {
        return {.displacement = static_cast<int32_t>(address.value), .isAbsolute = true};
    }

    constexpr JitMemory Sized(uint8_t newBits) const { return {displacement, base, isAbsolute, newBits, index, scale}; }

    constexpr JitMemory Indexed(JitRegister newIndex, uint8_t newScale) const {
        return {displacement, base, isAbsolute, bits, newIndex.code, newScale};
    }

    constexpr JitMemory operator+(int32_t bytes) const {
        const auto sum = static_cast<int32_t>(static_cast<uint32_t>(displacement) + static_cast<uint32_t>(bytes));
        return {sum, base, isAbsolute, bits, index, scale};
    }

    /// The halves of a 64-bit operand.
    constexpr JitMemory Low() const { return Sized(32); }
    constexpr JitMemory High() const { return Low() + kWordBytes; }

    int32_t displacement = 0;
    uint8_t base = 0;
    bool isAbsolute = false;
    uint8_t bits = 32;
    uint8_t index = 0;
    uint8_t scale = 0; ///< 0 for no index.
};

/// Passes an operand's address in place of its content. Pushing it overwrites EAX.
struct JitAddressOf {
    JitMemory memory;
};

/// One word that is passed to a routine. ESP moves while arguments are pushed, so none may be based on it.
using JitArgument = std::variant<JitRegister, JitMemory, JitImmediate, JitAddressOf>;

/// The processor's condition codes.
enum class ECondition : uint8_t { kO, kNO, kB, kAE, kE, kNE, kBE, kA, kS, kNS, kP, kNP, kL, kGE, kLE, kG, kAlways };

/// Not for `kAlways`.
constexpr ECondition Not(ECondition condition) {
    return static_cast<ECondition>(static_cast<uint8_t>(condition) ^ 1);
}

/// The register codes of the 64-bit calling convention, in which SSE registers count from 16.
/// Arguments beyond the counts go on the stack, and asking for their register is an error.
struct JitConvention64 {
    static constexpr unsigned kIntegerArgumentCount = 6;
    static constexpr unsigned kFloatArgumentCount = 8;
    static constexpr JitRegister kIntegerResult{0, 64};
    static constexpr JitRegister kFloatResult{16, 64};

    static JitRegister IntegerArgument(unsigned index);
    static JitRegister FloatArgument(unsigned index);
};

} // namespace Quarx::AngelScriptEngine::Jit
