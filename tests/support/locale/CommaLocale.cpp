/*
 * Switches the C++ and the C locale separately to a decimal comma, and switches both back on
 * destruction.
 */
#include "tests/support/locale/CommaLocale.h"

#include "tests/support/main/TestFiles.h"

#include <clocale>
#include <cstdlib>
#include <stdexcept>

namespace Quarx::Testing {

namespace {

struct CDecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

} // namespace

// The new locale owns the facet and deletes it.
CCommaLocale::CCommaLocale() : m_previous(std::locale::global(std::locale(std::locale::classic(), new CDecimalComma))) {
    // The C library looks here for locales only while `setlocale` loads one, so the variable goes
    // again at once.
    setenv("LOCPATH", BuildPath("locales").c_str(), 1);
    const bool isSet = std::setlocale(LC_ALL, "comma") != nullptr;
    unsetenv("LOCPATH");
    if (!isSet)
        throw std::runtime_error("The build tree lacks the decimal-comma locale");
}

CCommaLocale::~CCommaLocale() {
    std::locale::global(m_previous);
    // Comes last, because restoring a named C++ locale also sets the C locale.
    std::setlocale(LC_ALL, "C");
}

} // namespace Quarx::Testing
