#include "foundation/core/ClassicLocale.h"

namespace Quarx::Core {

CScopedClassicLocale::CScopedClassicLocale() {
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", nullptr);
    previous_ = uselocale(classic);
}

CScopedClassicLocale::~CScopedClassicLocale() {
    uselocale(previous_);
}

} // namespace Quarx::Core
