#include "foundation/core/Lifetime.h"

namespace Quarx::Core {

CLifetime::CLifetime() : m_token(std::make_shared<char>()) {
}

CLifetime::CLifetime(const CLifetime&) : CLifetime() {
}

} // namespace Quarx::Core
