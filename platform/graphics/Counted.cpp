/*
 * Frees a counted object through its virtual destructor at zero references.
 */
#include "platform/graphics/Counted.h"

namespace Quarx::Platform {

void CCounted::Release() const {
    if (--m_references == 0)
        delete this;
}

} // namespace Quarx::Platform
