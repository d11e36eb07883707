#include "foundation/core/ClassicLocale.h"

namespace Quarx::Core {

CScopedClassicLocale::CScopedClassicLocale() {
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", nullptr);
    m_previous = uselocale(classic);
}

CScopedClassicLocale::~CScopedClassicLocale() {
    uselocale(m_previous);
}

} // namespace Quarx::Core
