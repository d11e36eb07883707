#include "script/jit/JitCodePage.h"

#include "script/jit/JitError.h"

#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace Quarx::AngelScriptEngine::Jit {

namespace {

constexpr int kFinalProtection = PROT_READ | PROT_EXEC;
constexpr int kOpenProtection = kFinalProtection | PROT_WRITE;

uintptr_t RoundDownToSystemPage(uintptr_t value) {
    return value - value % static_cast<uintptr_t>(getpagesize());
}

uint8_t* Map(size_t size, const void* hint) {
    auto* const alignedHint = reinterpret_cast<void*>(RoundDownToSystemPage(reinterpret_cast<uintptr_t>(hint)));
    void* const address = mmap(alignedHint, size, kOpenProtection, MAP_ANONYMOUS | MAP_PRIVATE, -1, 0);
    if (address == MAP_FAILED)
        throw JitError("No executable memory.");
    return static_cast<uint8_t*>(address);
}

} // namespace

JitCodePage::JitCodePage(size_t size, const void* hint)
    : m_capacity(RoundDownToSystemPage(size + static_cast<size_t>(getpagesize()) - 1)),
      m_address(Map(m_capacity, hint)), m_unwindTable(std::in_place, m_address, m_capacity) {
}

JitCodePage::~JitCodePage() {
    m_unwindTable.reset();
    munmap(m_address, m_capacity);
}

size_t JitCodePage::GetOffset(const void* address) const {
    return reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(m_address);
}

void JitCodePage::MarkUsed(const uint8_t* position) {
    if (const size_t offset = GetOffset(position); offset > m_used && offset <= m_capacity)
        m_used = offset;
}

void JitCodePage::MakeExecutable() {
    if (!m_isFinal)
        m_isFinal = mprotect(m_address, m_capacity, kFinalProtection) == 0;
}

void JitCodePage::Patch(uint8_t* place, uint32_t value) {
    if (m_isFinal)
        mprotect(m_address, m_capacity, kOpenProtection);
    std::memcpy(place, &value, sizeof value);
    if (m_isFinal)
        mprotect(m_address, m_capacity, kFinalProtection);
}

} // namespace Quarx::AngelScriptEngine::Jit
