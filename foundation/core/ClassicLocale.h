#pragma once

#include <clocale>

namespace Quarx::Core {

/// Makes the C library read and write numbers in the "C" locale on this thread, whatever the host has chosen.
class CScopedClassicLocale {
public:
    CScopedClassicLocale();
    ~CScopedClassicLocale();
    CScopedClassicLocale(const CScopedClassicLocale&) = delete;
    CScopedClassicLocale& operator=(const CScopedClassicLocale&) = delete;

private:
    locale_t m_previous;
};

} // namespace Quarx::Core
