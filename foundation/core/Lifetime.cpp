#include "foundation/core/Lifetime.h"

namespace Quarx::Core {

CLifetime::Watcher CLifetime::Watch() const {
    if (!m_token)
        m_token = std::make_shared<char>();
    return m_token;
}

} // namespace Quarx::Core
