#include "foundation/core/ClassicLocale.h"

#include <cstring>

namespace Quarx::Core {

namespace {

/// What the C library names the locale of a process that has chosen none.
constexpr const char* kClassicName = "C";

/// Whether the thread reads and writes as the "C" locale does. The C library lets the process's locale change only
/// while no other thread uses a locale, so its name may be read here as the formatting functions read the locale.
bool IsClassic(locale_t current, locale_t classic) {
    if (current == classic)
        return true;
    const char* const global = current == LC_GLOBAL_LOCALE ? std::setlocale(LC_ALL, nullptr) : nullptr;
    return global && std::strcmp(global, kClassicName) == 0;
}

} // namespace

// Switching the thread's locale costs about as much as a short script's run, so it is left out where it would change
// nothing.
CScopedClassicLocale::CScopedClassicLocale() {
    static const locale_t classic = newlocale(LC_ALL_MASK, kClassicName, nullptr);
    if (!IsClassic(uselocale(nullptr), classic))
        m_previous = uselocale(classic);
}

CScopedClassicLocale::~CScopedClassicLocale() {
    if (m_previous)
        uselocale(m_previous);
}

} // namespace Quarx::Core
