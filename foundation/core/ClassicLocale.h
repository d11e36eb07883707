#pragma once

#include <clocale>

namespace Quarx::Core {

/// Makes the C library read and write numbers in the "C" locale on this thread, whatever the host has chosen. Where
/// the thread's locale is "C" already, as long as the process has chosen no other, it changes nothing.
class CScopedClassicLocale {
public:
    CScopedClassicLocale();
    ~CScopedClassicLocale();
    CScopedClassicLocale(const CScopedClassicLocale&) = delete;
    CScopedClassicLocale& operator=(const CScopedClassicLocale&) = delete;

private:
    /// Null where nothing was changed.
    locale_t m_previous = nullptr;
};

} // namespace Quarx::Core
