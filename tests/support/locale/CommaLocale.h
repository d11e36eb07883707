#pragma once

#include <locale>

namespace Quarx::Testing {

/// While it lives, the C and C++ libraries of the whole process write one half as "0,5", as in a German host.
class CCommaLocale {
public:
    CCommaLocale();
    ~CCommaLocale();
    CCommaLocale(const CCommaLocale&) = delete;
    CCommaLocale& operator=(const CCommaLocale&) = delete;

private:
    std::locale m_previous;
};

} // namespace Quarx::Testing
